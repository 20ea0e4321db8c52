// The start-up floor: a maximized window with the diagnosis window's controls and styles (menu, report box with
// both scroll bars, the frame and its five buttons in Tahoma 8.25), its manifest and common-controls set-up, and
// none of its logic: what the design itself costs. It places them with the program's pure layout and twips code.
#include <windows.h>
#include <commctrl.h>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"
#include "diagnosis/frame_controls.h"
#include "platform/core/twips.h"
#include "tests/bench/bench_names.h"

namespace {

namespace design = diagnosis::design;

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
}

int Px(int twips) {
    static const int dpi = ScreenDpi();
    return platform::TwipsToPixels(twips, dpi);
}

HWND Child(HWND parent, const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND g_report = nullptr;
HWND g_frame = nullptr;

void CreateControls(HWND window) {
    g_report = Child(
        window, L"EDIT", L"",
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS,
        WS_EX_CLIENTEDGE);
    g_frame = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                              window, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font = CreateFontW(platform::FontHeightForPoints(design::kFontPoints, ScreenDpi()), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, design::kFontFace);
    SendMessageW(g_report, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const diagnosis::FrameControl& control : diagnosis::kFrameControls) {
        HWND button = Child(g_frame, control.className, control.caption, control.style);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(button, Px(control.rect.left), Px(control.rect.top), Px(control.rect.width), Px(control.rect.height),
                   FALSE);
    }
    SetWindowPos(g_frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The design's resize, from the window's outer size.
void LayOut(HWND window) {
    if (!g_report) return;
    RECT outer{};
    GetWindowRect(window, &outer);
    const int dpi = ScreenDpi();
    const diagnosis::DiagnosisLayout layout = diagnosis::LayOutDiagnosis(
        platform::PixelsToTwips(outer.right - outer.left, dpi), platform::PixelsToTwips(outer.bottom - outer.top, dpi),
        design::kFrame.width, design::kFrame.height);
    // A maximized window leaves room for the whole box, so both of its sizes are given.
    MoveWindow(g_report, Px(design::kReportBox.left), Px(design::kReportBox.top), Px(layout.reportWidth.value_or(0)),
               Px(layout.reportHeight.value_or(0)), TRUE);
    MoveWindow(g_frame, Px(layout.frameLeft), Px(layout.frameTop), Px(design::kFrame.width), Px(design::kFrame.height),
               TRUE);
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
            CreateControls(hwnd);
            return 0;
        case WM_SIZE:
            LayOut(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND CreateFloorWindow(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kFloorWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    return CreateWindowExW(WS_EX_CONTROLPARENT, kFloorWindowClass, L"Floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, ToolsMenu(), instance,
                           nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HWND window = CreateFloorWindow(instance);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    SetFocus(g_report);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
