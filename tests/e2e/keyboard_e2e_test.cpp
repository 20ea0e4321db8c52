// The technician's text survives the keyboard: Escape, pressed in any control of either window of the real
// program, closes nothing; the close box's Alt+F4 still closes each window, and Tab still leaves the text boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config_viewer/viewer_ids.h"
#include "diagnosis/diagnosis_ids.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::ControlText;
using test_support::PostChars;
using test_support::PostKey;
using test_support::RunningProgram;
using test_support::Utf8;

// The keys posted before `marker` have been handled once the box shows it: the queue is handled in order. A key
// that closed the window would have posted its WM_CLOSE before the marker's character arrives, and the box
// would be gone by the time the second marker is looked for.
bool HandledUpTo(HWND box, std::wstring* expected, wchar_t marker) {
    PostChars(box, std::wstring(1, marker));
    *expected += marker;
    return test_support::WaitUntil([&] { return IsWindow(box) && ControlText(box) == *expected; },
                                   std::chrono::seconds(10));
}

// Presses Escape in each control and checks, after each, that the box is there and holds what was typed.
void EscapeInEach(HWND box, const std::vector<HWND>& controls, std::wstring* expected) {
    for (HWND control : controls) {
        SCOPED_TRACE(Utf8(test_support::ClassNameOf(control)));
        ASSERT_TRUE(IsWindow(control));
        PostKey(control, VK_ESCAPE);
        ASSERT_TRUE(HandledUpTo(box, expected, L'.'));
        ASSERT_TRUE(HandledUpTo(box, expected, L','));
    }
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

TEST(KeyboardEndToEnd, EscapeClosesNeitherWindowAndAltF4ClosesEach) {
    RunningProgram program(test_support::CommandLine(test_support::ProgramPath()));
    HWND main = program.MainWindow();
    ASSERT_NE(main, nullptr);
    HWND report = GetDlgItem(main, IDC_TXTPATHS);
    HWND frame = GetDlgItem(main, IDC_FRMAIN);

    // Click into the report box and type a note.
    PostMessageW(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(report, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    std::wstring expected = L"note";
    PostChars(report, expected);
    ASSERT_TRUE(test_support::WaitUntil([&] { return ControlText(report) == expected; }));
    std::vector<HWND> controls = {report, main};
    for (int id :
         {IDC_CHKNETVERSION, IDC_CHKENVIRONPARAMETERS, IDC_CHKINCLUDEREAD, IDC_CMDCLIPBOARD, IDC_CMDGETPATHS}) {
        controls.push_back(GetDlgItem(frame, id));
    }
    EscapeInEach(report, controls, &expected);
    if (HasFatalFailure()) return;

    // Tab leaves the report box, which the click gave the focus, for the button row.
    ASSERT_EQ(FocusOf(main), report);
    PostKey(report, VK_TAB);
    EXPECT_TRUE(test_support::WaitUntil([&] { return GetParent(FocusOf(main)) == frame; }));

    // The viewer, opened from the menu: the same for its controls.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_INIVIEWER, 0), 0);
    HWND viewer = program.WaitForDialog(L"Velkar INI File reader");
    ASSERT_NE(viewer, nullptr);
    HWND text = GetDlgItem(viewer, IDC_TXTINIFILE);
    HWND combo = GetDlgItem(viewer, IDC_CBOINIFILE);
    PostMessageW(text, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(text, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(test_support::WaitUntil([&] { return FocusOf(viewer) == text; }));
    std::wstring viewerExpected = L"typed into the viewer";
    PostChars(text, viewerExpected);
    ASSERT_TRUE(test_support::WaitUntil([&] { return ControlText(text) == viewerExpected; }));
    EscapeInEach(text,
                 {text, viewer, combo, GetWindow(combo, GW_CHILD), GetDlgItem(viewer, IDC_CMDREADINI),
                  GetDlgItem(viewer, IDC_VIEWERCLIPBOARD)},
                 &viewerExpected);
    if (HasFatalFailure()) return;
    ASSERT_EQ(FocusOf(viewer), text);
    PostKey(text, VK_TAB);
    EXPECT_TRUE(test_support::WaitUntil([&] { return FocusOf(viewer) == GetDlgItem(viewer, IDC_VIEWERCLIPBOARD); }));

    // Alt+F4 closes the viewer and leaves the diagnosis window with its text; then it closes that one too.
    PostKey(text, VK_F4, true);
    ASSERT_TRUE(test_support::WaitUntil([&] { return !IsWindow(viewer); }));
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(ControlText(report), expected);
    PostKey(report, VK_F4, true);
    EXPECT_TRUE(program.WaitForExit(10000));
}

}  // namespace
