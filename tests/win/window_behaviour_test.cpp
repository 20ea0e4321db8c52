// What both windows do beyond their designed look: names for screen readers, a floor to their size, whole
// controls after every layout, a busy cursor while they work, no minimize box on the modal viewer, and the
// viewer opened centred over its owner.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "config_viewer/core/viewer_design.h"
#include "config_viewer/ini_reader_window.h"
#include "config_viewer/viewer_ids.h"
#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/path_tester_window.h"
#include "platform/core/twips.h"
#include "platform/ui.h"
#include "tests/support/counting_profile.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::Utf8;

enum class Window { Diagnosis, Viewer };

const char* NameOf(Window window) { return window == Window::Diagnosis ? "diagnosis window" : "viewer"; }

// Runs the steps against a fresh window of the kind: the diagnosis window as the program shows it restored, the
// viewer inside its own modal loop.
void WithWindow(Window window, const std::function<void(HWND)>& steps) {
    if (window == Window::Diagnosis) {
        diagnosis::frmPathTester form(diagnosis::frmPathTester::QuitOnClose::No);
        ASSERT_TRUE(form.Create(SW_SHOWNORMAL));
        steps(form.Handle());
        return;
    }
    test_support::WithViewer(steps);
}

// A control by id: the diagnosis window keeps its check boxes and buttons in a frame.
HWND Control(HWND window, int id) {
    if (HWND direct = GetDlgItem(window, id)) return direct;
    return GetDlgItem(GetDlgItem(window, IDC_FRMAIN), id);
}

// The window's large text box: the report, the dump.
int TextBoxOf(Window window) { return window == Window::Diagnosis ? IDC_TXTPATHS : IDC_TXTINIFILE; }

const int kDiagnosisControls[] = {IDC_TXTPATHS,       IDC_CHKNETVERSION, IDC_CHKENVIRONPARAMETERS,
                                  IDC_CHKINCLUDEREAD, IDC_CMDCLIPBOARD,  IDC_CMDGETPATHS};
const int kViewerControls[] = {IDC_LABEL1, IDC_CBOINIFILE, IDC_CMDREADINI, IDC_TXTINIFILE, IDC_VIEWERCLIPBOARD};

std::vector<int> ControlsOf(Window window) {
    if (window == Window::Diagnosis) return {std::begin(kDiagnosisControls), std::end(kDiagnosisControls)};
    return {std::begin(kViewerControls), std::end(kViewerControls)};
}

// The name a screen reader reads: the control's IAccessible Name, as oleacc gives it.
std::wstring AccessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible) {
        return L"<no accessible object>";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    std::wstring text = result == S_OK && name ? std::wstring(name, SysStringLen(name)) : L"<no name>";
    SysFreeString(name);
    accessible->Release();
    return text;
}

TEST(WindowBehaviour, EveryControlHasTheNameAScreenReaderReads) {
    const struct {
        Window window;
        int id;
        const wchar_t* name;
    } cases[] = {
        {Window::Diagnosis, IDC_TXTPATHS, L"Report"},
        {Window::Diagnosis, IDC_CHKNETVERSION, L".NET Versions"},
        {Window::Diagnosis, IDC_CHKENVIRONPARAMETERS, L"Environ params"},
        {Window::Diagnosis, IDC_CHKINCLUDEREAD, L"Read\\Write test"},
        {Window::Diagnosis, IDC_CMDCLIPBOARD, L"Clipboard"},
        {Window::Diagnosis, IDC_CMDGETPATHS, L"Sys Info..."},
        // The combo box takes its visible label's name on Windows; Wine 8's oleacc gives a combo box no name.
        {Window::Viewer, IDC_CMDREADINI, L"Read INI"},
        {Window::Viewer, IDC_TXTINIFILE, L"INI file contents"},
        {Window::Viewer, IDC_VIEWERCLIPBOARD, L"Clipboard"},
    };
    for (Window window : {Window::Diagnosis, Window::Viewer}) {
        SCOPED_TRACE(NameOf(window));
        WithWindow(window, [&](HWND hwnd) {
            // A name's text must not show up in the box it names.
            SetWindowTextW(Control(hwnd, TextBoxOf(window)), L"typed text");
            for (const auto& c : cases) {
                if (c.window != window) continue;
                SCOPED_TRACE(Utf8(c.name));
                EXPECT_EQ(AccessibleName(Control(hwnd, c.id)), c.name);
            }
            // The labels that name the boxes are never shown and never take the focus.
            for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (GetDlgCtrlID(child) != -1) continue;
                SCOPED_TRACE(Utf8(test_support::ControlText(child)));
                EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & (WS_VISIBLE | WS_TABSTOP), 0);
            }
        });
    }
}

struct DesignSize {
    Window window;
    int width;  // client area, twips
    int height;
};
const DesignSize kDesignSizes[] = {
    {Window::Diagnosis, diagnosis::design::kClientWidth, diagnosis::design::kClientHeight},
    {Window::Viewer, config_viewer::design::kClientWidth, config_viewer::design::kClientHeight}};

TEST(WindowBehaviour, NeitherWindowCanBeSizedBelowItsDesignSize) {
    for (const DesignSize& design : kDesignSizes) {
        SCOPED_TRACE(NameOf(design.window));
        WithWindow(design.window, [&](HWND hwnd) {
            const int dpi = platform::WindowDpi(hwnd);
            // Asked for less, as a drag on the border or another program would: the system asks the window for
            // its limits (WM_WINDOWPOSCHANGING, then WM_GETMINMAXINFO) and holds it at the design size.
            for (const SIZE asked : {SIZE{120, 80}, SIZE{2000, 60}, SIZE{90, 1000}}) {
                SCOPED_TRACE(std::to_string(asked.cx) + "x" + std::to_string(asked.cy));
                SetWindowPos(hwnd, nullptr, 0, 0, asked.cx, asked.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                RECT client{};
                GetClientRect(hwnd, &client);
                EXPECT_GE(client.right + 1, platform::TwipsToPixels(design.width, dpi));
                EXPECT_GE(client.bottom + 1, platform::TwipsToPixels(design.height, dpi));
                // Every control is whole inside the client area, so it can be seen and used.
                for (int id : ControlsOf(design.window)) {
                    SCOPED_TRACE(id);
                    HWND control = Control(hwnd, id);
                    const RECT rect = test_support::RectIn(control, hwnd);
                    EXPECT_TRUE(IsWindowVisible(control));
                    EXPECT_GT(rect.right - rect.left, 0);
                    EXPECT_GT(rect.bottom - rect.top, 0);
                    EXPECT_GE(rect.left, 0);
                    EXPECT_GE(rect.top, 0);
                    EXPECT_LE(rect.right, client.right);
                    EXPECT_LE(rect.bottom, client.bottom);
                }
            }
        });
    }
}

// The control's pixels as they stand on the screen.
std::vector<DWORD> ScreenPixels(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HDC screen = GetWindowDC(control);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    GdiFlush();
    std::vector<DWORD> pixels;
    if (bits) pixels.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + width * height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// Pixels of the control that differ from what it paints when told to paint itself whole.
size_t PixelsNotItsOwn(HWND control) {
    const std::vector<DWORD> shown = ScreenPixels(control);
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<DWORD> whole = ScreenPixels(control);
    if (shown.size() != whole.size()) return shown.size() + whole.size();
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole[i];
    return differing;
}

TEST(WindowBehaviour, AfterEveryLayoutEachControlShowsItselfWhole) {
    for (Window window : {Window::Diagnosis, Window::Viewer}) {
        SCOPED_TRACE(NameOf(window));
        WithWindow(window, [&](HWND hwnd) {
            HideCaret(nullptr);  // the blinking caret is no part of a control's look
            const std::function<void()> layouts[] = {
                [&] { ShowWindow(hwnd, SW_MAXIMIZE); },
                [&] { ShowWindow(hwnd, SW_RESTORE); },
                [&] {
                    RECT outer{};
                    GetWindowRect(hwnd, &outer);
                    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + 37, outer.bottom - outer.top + 20,
                                 SWP_NOMOVE | SWP_NOZORDER);
                },
                [&] {
                    RECT outer{};
                    GetWindowRect(hwnd, &outer);
                    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left - 25, outer.bottom - outer.top - 10,
                                 SWP_NOMOVE | SWP_NOZORDER);
                },
            };
            const char* names[] = {"maximized", "restored", "made larger", "made smaller"};
            for (size_t i = 0; i < std::size(layouts); ++i) {
                SCOPED_TRACE(names[i]);
                layouts[i]();
                // Whatever painting the layout left pending is done now, as the message loop would do it.
                RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                for (int id : ControlsOf(window)) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(PixelsNotItsOwn(Control(hwnd, id)), 0u);
                }
            }
        });
    }
}

// Text set by WM_SETTEXT passes any edit limit; what the default limit would stop is the technician typing a note
// into a long report or dump. The typing crosses both defaults: Wine's 30,000 characters and Windows' 32,767.
TEST(WindowBehaviour, TypingGoesOnPastTheDefaultEditLimit) {
    for (Window window : {Window::Diagnosis, Window::Viewer}) {
        SCOPED_TRACE(NameOf(window));
        WithWindow(window, [&](HWND hwnd) {
            HWND box = Control(hwnd, TextBoxOf(window));
            SetWindowTextW(box, std::wstring(32760, L'x').c_str());
            SendMessageW(box, EM_SETSEL, 32760, 32760);
            test_support::TypeChars(box, L"0123456789");
            const std::wstring text = test_support::ControlText(box);
            EXPECT_EQ(text.size(), 32770u);
            EXPECT_EQ(text.substr(32755), L"xxxxx0123456789");
        });
    }
}

TEST(WindowBehaviour, TheModalViewerHasNoMinimizeBoxButMaximizesAndHasASystemMenu) {
    WithWindow(Window::Viewer, [](HWND viewer) {
        const LONG style = GetWindowLongW(viewer, GWL_STYLE);
        EXPECT_EQ(style & WS_MINIMIZEBOX, 0);
        EXPECT_NE(style & WS_MAXIMIZEBOX, 0);
        EXPECT_NE(style & WS_SYSMENU, 0);
        ShowWindow(viewer, SW_MAXIMIZE);
        EXPECT_TRUE(IsZoomed(viewer));
        ShowWindow(viewer, SW_RESTORE);
    });
}

// Opened from the diagnosis window's Tools menu, the viewer stands centred over that window, wherever the user
// has put it; over the work area of its monitor when the window is minimized and offers no place to centre over.
TEST(WindowBehaviour, TheViewerOpensCentredOverItsOwner) {
    struct Case {
        const char* name;
        std::function<void(HWND owner, const RECT& workArea)> place;
        bool overOwner;  // false: over the work area
    };
    const Case cases[] = {
        {"restored where the system put it", [](HWND, const RECT&) {}, true},
        {"moved to the top left and made larger",
         [](HWND owner, const RECT& work) {
             SetWindowPos(owner, nullptr, work.left + 10, work.top + 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
         },
         true},
        {"moved to the bottom right",
         [](HWND owner, const RECT& work) {
             RECT rect{};
             GetWindowRect(owner, &rect);
             SetWindowPos(owner, nullptr, work.right - (rect.right - rect.left) - 10,
                          work.bottom - (rect.bottom - rect.top) - 10, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         true},
        {"maximized, as the program starts", [](HWND owner, const RECT&) { ShowWindow(owner, SW_MAXIMIZE); }, true},
        {"minimized", [](HWND owner, const RECT&) { ShowWindow(owner, SW_MINIMIZE); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        diagnosis::frmPathTester form(diagnosis::frmPathTester::QuitOnClose::No);
        ASSERT_TRUE(form.Create(SW_SHOWNORMAL));
        const HWND owner = form.Handle();
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor));
        c.place(owner, monitor.rcWork);
        RECT ownerRect{};
        GetWindowRect(owner, &ownerRect);

        RECT viewerRect{};
        HWND viewerOwner = nullptr;
        const bool opened = test_support::RunAndDriveModal(
            [owner] { SendMessageW(owner, WM_COMMAND, MAKEWPARAM(IDM_INIVIEWER, 0), 0); }, L"#32770",
            [&](HWND viewer) {
                GetWindowRect(viewer, &viewerRect);
                viewerOwner = GetWindow(viewer, GW_OWNER);
                SendMessageW(viewer, WM_CLOSE, 0, 0);
            });
        ASSERT_TRUE(opened) << "the viewer did not open";
        EXPECT_EQ(viewerOwner, owner);
        const RECT& area = c.overOwner ? ownerRect : monitor.rcWork;
        // Halving the free space in whole pixels may leave the centres one pixel apart.
        EXPECT_NEAR((viewerRect.left + viewerRect.right) / 2.0, (area.left + area.right) / 2.0, 1.0);
        EXPECT_NEAR((viewerRect.top + viewerRect.bottom) / 2.0, (area.top + area.bottom) / 2.0, 1.0);
    }
}

// The cursor at the moments the work asks the system for something, and the cursor once the handler is done.
std::vector<HCURSOR> g_cursorsDuringWork;

WNDPROC g_checkBoxProc = nullptr;
LRESULT CALLBACK NoteCursorAtCheckRead(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BM_GETCHECK) g_cursorsDuringWork.push_back(GetCursor());
    return CallWindowProcW(g_checkBoxProc, hwnd, message, wParam, lParam);
}

TEST(WindowBehaviour, TheReportBuildShowsTheWaitCursorAndThenThePreviousOne) {
    WithWindow(Window::Diagnosis, [](HWND hwnd) {
        // The build reads the ".NET Versions" box when it comes to that part of the report.
        HWND check = Control(hwnd, IDC_CHKNETVERSION);
        g_checkBoxProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(check, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteCursorAtCheckRead)));
        g_cursorsDuringWork.clear();
        HCURSOR previous = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(previous);
        SendMessageW(Control(hwnd, IDC_CMDGETPATHS), BM_CLICK, 0, 0);
        const HCURSOR after = GetCursor();
        SetWindowLongPtrW(check, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_checkBoxProc));
        ASSERT_FALSE(g_cursorsDuringWork.empty());
        for (HCURSOR seen : g_cursorsDuringWork) EXPECT_EQ(seen, LoadCursorW(nullptr, IDC_WAIT));
        EXPECT_EQ(after, previous);
        EXPECT_NE(test_support::ControlText(Control(hwnd, IDC_TXTPATHS)), L"");
    });
}

TEST(WindowBehaviour, TheDumpShowsTheWaitCursorAndThenThePreviousOneHoweverItEnds) {
    test_support::TempFolder folder(L"cursor");
    const std::wstring file = folder.Child(L"cursor.ini");
    test_support::WriteBytes(file, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    const struct {
        const char* name;
        bool outOfMemory;
        const wchar_t* dump;
    } cases[] = {{"a whole dump", false, L"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
                 {"a dump cut short when memory runs out", true, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The system's profile functions, noting the cursor at each read; the first read can fail the way only
        // memory running out does.
        test_support::CountingProfileApi api(false);
        api.beforeRead = [&] {
            g_cursorsDuringWork.push_back(GetCursor());
            if (c.outOfMemory) throw std::bad_alloc();
        };
        config_viewer::FIniReader form(api);
        g_cursorsDuringWork.clear();
        HCURSOR after = nullptr;
        const HCURSOR previous = LoadCursorW(nullptr, IDC_CROSS);
        std::wstring dump;
        const auto show = [&] { form.ShowModal(nullptr); };
        const bool opened = test_support::RunAndDriveModal(show, L"#32770", [&](HWND viewer) {
            SetWindowTextW(GetDlgItem(viewer, IDC_CBOINIFILE), file.c_str());
            SetCursor(previous);
            SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
            after = GetCursor();
            dump = test_support::ControlText(GetDlgItem(viewer, IDC_TXTINIFILE));
            SendMessageW(viewer, WM_CLOSE, 0, 0);
        });
        ASSERT_TRUE(opened) << "the viewer did not open";
        ASSERT_FALSE(g_cursorsDuringWork.empty());
        for (HCURSOR seen : g_cursorsDuringWork) EXPECT_EQ(seen, LoadCursorW(nullptr, IDC_WAIT));
        EXPECT_EQ(after, previous);
        EXPECT_EQ(dump, c.dump);
    }
}

}  // namespace
