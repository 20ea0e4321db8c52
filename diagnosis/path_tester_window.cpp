#include "diagnosis/path_tester_window.h"

#include <iterator>
#include <utility>

#include "config_viewer/ini_reader_window.h"
#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"
#include "diagnosis/core/report.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/frame_controls.h"
#include "diagnosis/system_report_source.h"
#include "platform/core/twips.h"
#include "platform/frame.h"
#include "platform/shell_api.h"
#include "platform/ui.h"
#include "platform/wait_cursor.h"
#include "velkar_version.h"

namespace diagnosis {

namespace {

constexpr const wchar_t* kCaption = L"" VELKAR_PRODUCT_NAME;
constexpr UINT kOpenFileInViewer = WM_APP + 1;

bool RegisterWindowClass(WNDPROC windowProc) {
    static const bool registered = [windowProc] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINMENU);
        windowClass.lpszClassName = VELKAR_DIAGNOSIS_CLASS;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

HWND CreateChild(HWND parent, int id, const wchar_t* className, const wchar_t* caption, DWORD style,
                 DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

const frmPathTester::FrameHandle frmPathTester::kFrameHandles[] = {
    &frmPathTester::chkNETVersion, &frmPathTester::chkEnvironParameters, &frmPathTester::chkIncludeRead,
    &frmPathTester::cmdClipboard,  &frmPathTester::cmdGetPaths,
};

frmPathTester::frmPathTester(QuitOnClose quitOnClose) : quitOnClose_(quitOnClose) {}

frmPathTester::~frmPathTester() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool frmPathTester::Create(int showCommand) {
    if (!RegisterWindowClass(&platform::WindowThunk<frmPathTester>::WindowProc)) return false;
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
    // The restored size: the design client area at the screen's DPI.
    const SIZE size = platform::OuterSizeForClientTwips(design::kClientWidth, design::kClientHeight,
                                                        platform::WindowDpi(nullptr), style, exStyle, true);
    HWND created = CreateWindowExW(exStyle, VELKAR_DIAGNOSIS_CLASS, kCaption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   size.cx, size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!created) return false;
    ShowWindow(hwnd_, showCommand);
    SetFocus(txtPaths);  // tab index 0
    UpdateWindow(hwnd_);
    Form_Resize();
    return true;
}

LRESULT frmPathTester::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            return 0;
        case WM_SIZE:
            Form_Resize();
            return 0;
        case WM_GETMINMAXINFO:
            platform::LimitMinimumClientSize(hwnd_, reinterpret_cast<MINMAXINFO*>(lParam), design::kClientWidth,
                                             design::kClientHeight);
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(lParam);
            return 0;
        case WM_DROPFILES: {
            const std::wstring file = platform::TakeFirstDroppedFile(reinterpret_cast<HDROP>(wParam));
            // Not while a box or the viewer of the window's own is open: it has the user's attention.
            if (!file.empty() && IsWindowEnabled(hwnd_)) ShowViewer(file);
            return 0;
        }
        case kOpenFileInViewer:
            ShowViewer(std::exchange(fileToOpen_, std::wstring()));
            return 0;
        case WM_NEXTDLGCTL:
            // The report box hands Tab on to its parent this way, as it would inside a dialog.
            OnNextControl(wParam, LOWORD(lParam) != 0);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
            } else if (!HIWORD(wParam)) {
                RestoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_DESTROY:
            if (quitOnClose_ == QuitOnClose::Yes) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void frmPathTester::OnCreate() {
    txtPaths = CreateChild(
        hwnd_, IDC_TXTPATHS, L"EDIT", L"",
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS,
        WS_EX_CLIENTEDGE);
    platform::PrepareLongTextBox(txtPaths);  // the user may extend a long report before copying it
    FrMain = platform::CreateFrame(hwnd_, IDC_FRMAIN);
    static_assert(std::size(kFrameHandles) == std::size(kFrameControls), "one member for each control");
    for (size_t i = 0; i < std::size(kFrameControls); ++i) {
        const FrameControl& control = kFrameControls[i];
        this->*kFrameHandles[i] = CreateChild(FrMain, control.id, control.className, control.caption, control.style);
    }
    // The resize formulas let the report box reach 230 twips into the button row: the row stays on top.
    // Tab order is a cycle through the z-order, so it is unchanged: report box, then the row's controls.
    SetWindowPos(FrMain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    platform::NameForScreenReaders(txtPaths, L"Report");
    ApplyDesignPlacement();
}

void frmPathTester::ApplyDesignPlacement() {
    // The old font is deleted only once no control uses it any more.
    platform::UniqueHfont font = platform::CreatePointFont(hwnd_, design::kFontFace, design::kFontPoints);
    platform::SetFontOnChildren(hwnd_, font.Get());
    font_ = std::move(font);
    platform::LayoutBatch batch;
    batch.Place(txtPaths, design::kReportBox);
    batch.Place(FrMain, design::kFrame);
    for (size_t i = 0; i < std::size(kFrameControls); ++i) batch.Place(this->*kFrameHandles[i], kFrameControls[i].rect);
    batch.Apply();
}

void frmPathTester::OnNextControl(WPARAM target, bool isHandle) {
    HWND next = isHandle ? reinterpret_cast<HWND>(target) : GetNextDlgTabItem(hwnd_, GetFocus(), target != 0);
    if (next) SetFocus(next);
}

void frmPathTester::RestoreFocus() {
    // Back to the control that had the focus before the window lost it (a message box, another program).
    SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : txtPaths);
}

void frmPathTester::OnDpiChanged(LPARAM suggested) {
    platform::AcceptSuggestedRect(hwnd_, suggested);
    ApplyDesignPlacement();
    Form_Resize();
}

void frmPathTester::OnCommand(int id) {
    switch (id) {
        case IDC_CMDGETPATHS:
            cmdGetPaths_Click();
            break;
        case IDC_CMDCLIPBOARD:
            cmdClipboard_Click();
            break;
        case IDM_INIVIEWER:
            mnuINIViewer_Click();
            break;
        default:
            break;
    }
}

void frmPathTester::cmdGetPaths_Click() {
    const platform::WaitCursor busy;
    // Each option is read at the moment its part of the report is built.
    SystemReportSource source([this](ReportOption option) {
        HWND box = option == ReportOption::IncludeRead         ? chkIncludeRead
                   : option == ReportOption::EnvironParameters ? chkEnvironParameters
                                                               : chkNETVersion;
        return IsOptionOn(static_cast<int>(SendMessageW(box, BM_GETCHECK, 0, 0)));
    });
    // A new report replaces the box's text, edits included, as a step that Ctrl+Z takes back.
    platform::ReplaceTextUndoably(txtPaths, BuildReport(source));
}

void frmPathTester::cmdClipboard_Click() {
    platform::CopyToClipboardAndConfirm(hwnd_, platform::WindowText(txtPaths), config_viewer::kAddedToClipboard);
}

void frmPathTester::mnuINIViewer_Click() { config_viewer::ShowFIniReader(hwnd_); }

void frmPathTester::OpenInViewer(std::wstring file) {
    fileToOpen_ = std::move(file);
    PostMessageW(hwnd_, kOpenFileInViewer, 0, 0);
}

void frmPathTester::ShowViewer(const std::wstring& file) { config_viewer::ShowFIniReader(hwnd_, file); }

void frmPathTester::Form_Resize() {
    if (!hwnd_ || !FrMain) return;
    const platform::TwipsSize outer = platform::OuterSizeInTwips(hwnd_);
    const DiagnosisLayout layout =
        LayOutDiagnosis(outer.width, outer.height, design::kFrame.width, design::kFrame.height);
    platform::LayoutBatch batch;
    batch.Change(FrMain, {layout.frameLeft, layout.frameTop, std::nullopt, std::nullopt});
    batch.Change(txtPaths, {std::nullopt, std::nullopt, layout.reportWidth, layout.reportHeight});
    batch.Apply();
}

}  // namespace diagnosis
