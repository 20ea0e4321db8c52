// The start-up floors. floor_window: one empty maximized window and a message loop, nothing else: what the
// platform costs any windowed program. floor_controls: the same window with the diagnosis window's controls and
// styles (menu, report box with both scroll bars, the frame and its five buttons in Tahoma 8.25), its manifest
// and common-controls set-up, and none of its logic: what the design itself costs.
#include <windows.h>
#include <commctrl.h>

#include <cmath>

#include "bench/bench_names.h"

namespace {

constexpr bool kWithControls = VELKAR_FLOOR_CONTROLS != 0;

struct Control {
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;
    int left, top, width, height;  // pixels at 96 DPI, within the frame
};

constexpr Control kFrameControls[] = {
    {L"BUTTON", L".NET Versions", BS_AUTOCHECKBOX | BS_MULTILINE, 156, 6, 69, 23},
    {L"BUTTON", L"Environ params", BS_AUTOCHECKBOX | BS_MULTILINE, 6, 6, 61, 23},
    {L"BUTTON", L"Read\\Write test", BS_AUTOCHECKBOX | BS_MULTILINE, 74, 6, 77, 23},
    {L"BUTTON", L"Clipboard", BS_PUSHBUTTON, 340, 6, 68, 24},
    {L"BUTTON", L"Sys Info...", BS_PUSHBUTTON, 408, 6, 68, 24},
};
constexpr int kFrameWidth = 483;
constexpr int kFrameHeight = 37;

HWND Child(HWND parent, const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND g_report = nullptr;
HWND g_frame = nullptr;

void CreateControls(HWND window) {
    g_report = Child(window, L"EDIT", L"",
                     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL |
                         WS_CLIPSIBLINGS,
                     WS_EX_CLIENTEDGE);
    g_frame = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                              0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font = CreateFontW(-static_cast<int>(std::lround(8.25 * 96 / 72.0)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    SendMessageW(g_report, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const Control& control : kFrameControls) {
        HWND button = Child(g_frame, control.className, control.caption, control.style);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(button, control.left, control.top, control.width, control.height, FALSE);
    }
    SetWindowPos(g_frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LayOut(int width, int height) {
    if (!g_report) return;
    MoveWindow(g_report, 2, 2, width - 20, height - kFrameHeight - 20, TRUE);
    MoveWindow(g_frame, width - kFrameWidth - 13, height - kFrameHeight - 4, kFrameWidth, kFrameHeight, TRUE);
}

HMENU ToolsMenu() {
    HMENU tools = CreatePopupMenu();
    AppendMenuW(tools, MF_STRING, 1, L"Configuration Viewer");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), L"Tools");
    return bar;
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (kWithControls) CreateControls(hwnd);
            return 0;
        case WM_SIZE:
            LayOut(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND CreateFloorWindow(HINSTANCE instance) {
    if (kWithControls) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (kWithControls) windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kFloorWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    const DWORD style = kWithControls ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN : WS_OVERLAPPEDWINDOW;
    return CreateWindowExW(kWithControls ? WS_EX_CONTROLPARENT : 0, kFloorWindowClass, L"Floor", style, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, kWithControls ? ToolsMenu() : nullptr,
                           instance, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HWND window = CreateFloorWindow(instance);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    if (g_report) SetFocus(g_report);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (kWithControls && IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
