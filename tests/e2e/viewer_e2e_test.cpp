// The configuration viewer reached from the real program's menu, driven from outside with the keyboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "config_viewer/viewer_ids.h"
#include "diagnosis/diagnosis_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::ControlText;
using test_support::PostKey;
using test_support::RunningProgram;
using test_support::Utf8;

TEST(ViewerEndToEnd, FromTheMenuToTheClipboard) {
    // The only INI file in the program's folder, so it heads the list; removed however the test ends.
    const test_support::TestFile fixture(test_support::BesideThisProgram(L"velkar-e2e.ini"),
                                         "[First]\r\nname=value ; remark\r\n[Second]\r\nempty=\r\n");
    test_support::TempFolder folder(L"e2e");
    const std::wstring typed = folder.Child(L"typed.ini");
    test_support::WriteBytes(typed, "[Typed]\r\nk=v\r\n");

    RunningProgram program(test_support::CommandLine(test_support::ProgramPath()));
    HWND main = program.MainWindow();
    ASSERT_NE(main, nullptr);

    // Alt opens the menu bar, Down opens Tools, Enter chooses "Configuration Viewer".
    PostKey(main, VK_MENU, true);
    PostKey(main, VK_DOWN);
    PostKey(main, VK_RETURN);
    HWND viewer = program.WaitForDialog(L"Velkar INI File reader");
    ASSERT_NE(viewer, nullptr);
    HWND combo = GetDlgItem(viewer, IDC_CBOINIFILE);
    HWND comboEdit = GetWindow(combo, GW_CHILD);
    HWND text = GetDlgItem(viewer, IDC_TXTINIFILE);

    // The arrow key picks the first item, which is shown at once.
    PostKey(comboEdit, VK_DOWN);
    ASSERT_TRUE(test_support::WaitUntil([&] { return !ControlText(text).empty(); }));
    EXPECT_EQ(ControlText(text), L"[First]\r\nname=value\r\n\r\n[Second]\r\nempty=\r\n");
    EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + fixture.Path());

    // A typed path is read when "&Read INI" is pressed, not before.
    SetFocus(comboEdit);
    SendMessageW(comboEdit, EM_SETSEL, 0, -1);
    test_support::PostChars(comboEdit, typed);
    ASSERT_TRUE(test_support::WaitUntil([&] { return ControlText(combo) == typed; }));
    EXPECT_EQ(ControlText(text), L"[First]\r\nname=value\r\n\r\n[Second]\r\nempty=\r\n");
    SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
    EXPECT_EQ(ControlText(text), L"[Typed]\r\nk=v\r\n");
    EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + typed);

    SendNotifyMessageW(GetDlgItem(viewer, IDC_VIEWERCLIPBOARD), BM_CLICK, 0, 0);
    HWND box = program.WaitForDialog(L"Velkar INI File reader");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(test_support::DescribeMessageBox(box).text, L"Added to clipboard...");
    EXPECT_EQ(test_support::ClipboardText(), L"[Typed]\r\nk=v\r\n");
    SendNotifyMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(test_support::WaitUntil([&] { return !IsWindow(box); }));

    PostMessageW(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(test_support::WaitUntil([&] { return !IsWindow(viewer); }));

    // The diagnosis window's confirmation now carries the viewer's title.
    SendNotifyMessageW(GetDlgItem(GetDlgItem(main, IDC_FRMAIN), IDC_CMDCLIPBOARD), BM_CLICK, 0, 0);
    HWND mainBox = program.WaitForDialog();
    ASSERT_NE(mainBox, nullptr);
    EXPECT_EQ(ControlText(mainBox), L"Velkar INI File reader");
    SendNotifyMessageW(GetDlgItem(mainBox, IDOK), BM_CLICK, 0, 0);
    test_support::WaitUntil([&] { return !IsWindow(mainBox); });
}

}  // namespace
