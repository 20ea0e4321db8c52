#include "tests/bench/bare_edit.h"

namespace bench {

BareEdit::BareEdit(HWND programBox) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"VelkarBenchBareEdit";
    RegisterClassExW(&windowClass);
    window_.reset(CreateWindowExW(0, windowClass.lpszClassName, L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, windowClass.hInstance,
                                  nullptr));
    ShowWindow(window_.get(), SW_SHOWMAXIMIZED);
    RECT place{};
    GetWindowRect(programBox, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(programBox), reinterpret_cast<POINT*>(&place), 2);
    edit_ = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(programBox, GWL_EXSTYLE)), L"EDIT", L"",
                            static_cast<DWORD>(GetWindowLongW(programBox, GWL_STYLE)), place.left, place.top,
                            place.right - place.left, place.bottom - place.top, window_.get(), nullptr,
                            windowClass.hInstance, nullptr);
    SendMessageW(edit_, WM_SETFONT, SendMessageW(programBox, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

void DispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void PrepareBox(HWND box, const std::wstring& previous) {
    SetWindowTextW(box, previous.c_str());
    SetWindowPos(GetAncestor(box, GA_ROOT), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DispatchPending();
}

}  // namespace bench
