#include <gtest/gtest.h>

#include "tests/support/lines.h"
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/folder_resolution.h"
#include "diagnosis/path_tester_window.h"
#include "platform/app_info.h"
#include "platform/core/twips.h"
#include "platform/ui.h"
#include "tests/support/clipboard.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/window_driver.h"

namespace {

namespace design = diagnosis::design;
using diagnosis::frmPathTester;
using test_support::ControlText;
using test_support::Utf8;

const std::wstring kProduct = L"\\Tolvek\\TolvekV\u00F8rk";

using test_support::Lines;

class DiagnosisWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_.Create(SW_SHOWNORMAL));
        frame_ = GetDlgItem(window_.Handle(), IDC_FRMAIN);
        ASSERT_NE(frame_, nullptr);
    }
    HWND Control(int id) const {
        return id == IDC_TXTPATHS ? GetDlgItem(window_.Handle(), id) : GetDlgItem(frame_, id);
    }
    void Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }
    std::wstring Report() const { return ControlText(Control(IDC_TXTPATHS)); }

    frmPathTester window_{frmPathTester::QuitOnClose::No};
    HWND frame_ = nullptr;
};

TEST_F(DiagnosisWindow, ShowsItsCaptionAndControls) {
    EXPECT_EQ(ControlText(window_.Handle()), L"Velkar Vork System Diagnosis");
    const struct {
        int id;
        const wchar_t* caption;
    } controls[] = {{IDC_CHKENVIRONPARAMETERS, L"Environ params"},
                    {IDC_CHKINCLUDEREAD, L"Read\\Write test"},
                    {IDC_CHKNETVERSION, L".NET Versions"},
                    {IDC_CMDCLIPBOARD, L"Clipboard"},
                    {IDC_CMDGETPATHS, L"Sys Info..."}};
    for (const auto& c : controls) {
        SCOPED_TRACE(Utf8(c.caption));
        ASSERT_NE(Control(c.id), nullptr);
        EXPECT_EQ(ControlText(Control(c.id)), c.caption);
    }
    EXPECT_EQ(Report(), L"");
    for (int id : {IDC_CHKENVIRONPARAMETERS, IDC_CHKINCLUDEREAD, IDC_CHKNETVERSION}) {
        EXPECT_EQ(SendMessageW(Control(id), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    HMENU menu = GetMenu(window_.Handle());
    ASSERT_NE(menu, nullptr);
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Tools");
    GetMenuStringW(GetSubMenu(menu, 0), 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Configuration Viewer");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), static_cast<UINT>(IDM_INIVIEWER));
}

TEST_F(DiagnosisWindow, ControlsStandAtTheirDesignPlacesInTahoma) {
    const struct {
        int id;
        platform::TwipsRect rect;
    } controls[] = {{IDC_CHKENVIRONPARAMETERS, design::kEnvironParameters},
                    {IDC_CHKINCLUDEREAD, design::kIncludeRead},
                    {IDC_CHKNETVERSION, design::kNetVersion},
                    {IDC_CMDCLIPBOARD, design::kClipboard},
                    {IDC_CMDGETPATHS, design::kGetPaths}};
    const int dpi = platform::WindowDpi(window_.Handle());
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        RECT rect{};
        GetWindowRect(Control(c.id), &rect);
        MapWindowPoints(HWND_DESKTOP, frame_, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_NEAR(rect.left, platform::TwipsToPixels(c.rect.left, dpi), 1);
        EXPECT_NEAR(rect.top, platform::TwipsToPixels(c.rect.top, dpi), 1);
        EXPECT_NEAR(rect.right - rect.left, platform::TwipsToPixels(c.rect.width, dpi), 1);
        EXPECT_NEAR(rect.bottom - rect.top, platform::TwipsToPixels(c.rect.height, dpi), 1);
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(Control(c.id), WM_GETFONT, 0, 0));
        LOGFONTW logFont{};
        ASSERT_TRUE(GetObjectW(font, sizeof(logFont), &logFont));
        EXPECT_STREQ(logFont.lfFaceName, design::kFontFace);
        EXPECT_EQ(logFont.lfHeight, -static_cast<LONG>(std::lround(design::kFontPoints * dpi / 72.0)));
    }
    RECT frame{};
    GetWindowRect(frame_, &frame);
    EXPECT_NEAR(frame.right - frame.left, platform::TwipsToPixels(design::kFrame.width, dpi), 1);
    EXPECT_NEAR(frame.bottom - frame.top, platform::TwipsToPixels(design::kFrame.height, dpi), 1);
    EXPECT_EQ(GetWindowLongW(frame_, GWL_STYLE) & (WS_BORDER | WS_CAPTION | WS_DLGFRAME), 0);
}

TEST_F(DiagnosisWindow, TheTabKeyWalksTheControlsInTabIndexOrder) {
    SetForegroundWindow(window_.Handle());
    EXPECT_EQ(GetFocus(), Control(IDC_TXTPATHS));  // tab index 0 has the focus at start
    const int order[] = {IDC_CHKNETVERSION, IDC_CHKENVIRONPARAMETERS, IDC_CHKINCLUDEREAD,
                         IDC_CMDCLIPBOARD,  IDC_CMDGETPATHS,          IDC_TXTPATHS,
                         IDC_CHKNETVERSION};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        // The key as the program's message loop hands it to the dialog manager.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001);
        test_support::PumpDialogMessagesUntil(window_.Handle(), [&] { return GetFocus() == Control(order[i]); });
        EXPECT_EQ(GetFocus(), Control(order[i]));
    }
    EXPECT_EQ(Report(), L"");  // Tab moved on; it typed nothing into the report
}

TEST_F(DiagnosisWindow, FocusComesBackAfterTheConfirmation) {
    SetForegroundWindow(window_.Handle());
    SetFocus(Control(IDC_CHKINCLUDEREAD));
    const auto boxes = test_support::RunDismissingMessageBoxes([&] { Click(IDC_CMDCLIPBOARD); });
    ASSERT_EQ(boxes.size(), 1u);
    test_support::PumpMessages();
    // The click gave "Clipboard" the focus, and it has it again once the box is gone.
    EXPECT_EQ(GetFocus(), Control(IDC_CMDCLIPBOARD)) << test_support::ClassNameOf(GetFocus());
}

TEST_F(DiagnosisWindow, LayoutFollowsTheOuterSize) {
    const int dpi = platform::WindowDpi(window_.Handle());
    for (const SIZE outer : {SIZE{900, 700}, SIZE{640, 480}, SIZE{1100, 400}}) {
        SCOPED_TRACE(std::to_string(outer.cx) + "x" + std::to_string(outer.cy));
        SetWindowPos(window_.Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOMOVE);
        // The pure layout, whose numbers the native tests pin, says where everything goes at this outer size.
        const diagnosis::DiagnosisLayout expected =
            diagnosis::LayOutDiagnosis(platform::PixelsToTwips(outer.cx, dpi), platform::PixelsToTwips(outer.cy, dpi),
                                       design::kFrame.width, design::kFrame.height);
        ASSERT_TRUE(expected.reportWidth && expected.reportHeight);
        RECT frame{};
        GetWindowRect(frame_, &frame);
        MapWindowPoints(HWND_DESKTOP, window_.Handle(), reinterpret_cast<POINT*>(&frame), 2);
        EXPECT_NEAR(frame.left, platform::TwipsToPixels(expected.frameLeft, dpi), 1);
        EXPECT_NEAR(frame.top, platform::TwipsToPixels(expected.frameTop, dpi), 1);
        RECT report{};
        GetWindowRect(Control(IDC_TXTPATHS), &report);
        MapWindowPoints(HWND_DESKTOP, window_.Handle(), reinterpret_cast<POINT*>(&report), 2);
        // The report box stays at its place and takes the size the layout gives it.
        EXPECT_NEAR(report.left, platform::TwipsToPixels(design::kReportBox.left, dpi), 1);
        EXPECT_NEAR(report.top, platform::TwipsToPixels(design::kReportBox.top, dpi), 1);
        EXPECT_NEAR(report.right - report.left, platform::TwipsToPixels(*expected.reportWidth, dpi), 1);
        EXPECT_NEAR(report.bottom - report.top, platform::TwipsToPixels(*expected.reportHeight, dpi), 1);
    }
}

TEST_F(DiagnosisWindow, TooLowAWindowLeavesTheReportBoxsHeightAsItWas) {
    // The system keeps a window wider than 300 twips, so only the height can go negative in a real window;
    // the width's rule is covered by the layout's own tests.
    SetWindowPos(window_.Handle(), nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOMOVE);
    RECT before{};
    GetWindowRect(Control(IDC_TXTPATHS), &before);
    // The window's minimum size keeps the user above this height; SWP_NOSENDCHANGING passes by the system's check
    // of that limit, so the layout rule itself still shows.
    SetWindowPos(window_.Handle(), nullptr, 0, 0, 700, 10, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSENDCHANGING);
    RECT outer{};
    GetWindowRect(window_.Handle(), &outer);
    const int dpi = platform::WindowDpi(window_.Handle());
    const diagnosis::DiagnosisLayout expected = diagnosis::LayOutDiagnosis(
        platform::PixelsToTwips(outer.right - outer.left, dpi), platform::PixelsToTwips(outer.bottom - outer.top, dpi),
        design::kFrame.width, design::kFrame.height);
    ASSERT_FALSE(expected.reportHeight);  // the layout gives no height at this outer height
    ASSERT_TRUE(expected.reportWidth);
    RECT after{};
    GetWindowRect(Control(IDC_TXTPATHS), &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_NEAR(after.right - after.left, platform::TwipsToPixels(*expected.reportWidth, dpi), 1);
}

TEST_F(DiagnosisWindow, NoOptionGivesEightLinesOfTheRealFolders) {
    Click(IDC_CMDGETPATHS);
    const std::vector<std::wstring> lines = Lines(Report());
    ASSERT_EQ(lines.size(), 8u) << Utf8(Report());
    EXPECT_EQ(lines[0], L"=============PATHS===============================");
    EXPECT_EQ(lines[1], L"AppPath = " + diagnosis::KnownFolder(33) + kProduct);
    EXPECT_EQ(lines[2], L"MyRoamingPath = " + diagnosis::KnownFolder(10) + kProduct);
    EXPECT_EQ(lines[3], L"MyDocumentPath = " + diagnosis::KnownFolder(2) + kProduct);
    // No product folder exists in a fresh prefix, so no short form either.
    EXPECT_EQ(lines[4], L"AppPath Short= ");
    EXPECT_EQ(lines[5], L"MyRoamingPath Short= ");
    EXPECT_EQ(lines[6], L"MyDocumentPath Short= ");
    EXPECT_EQ(lines[7], std::wstring(49, L'='));
}

TEST_F(DiagnosisWindow, EachProbeJudgesItsOwnFolderAndLeavesNothingBehind) {
    const test_support::ProductFolders made(1);  // Public Documents only
    const std::wstring appPath = made.Paths()[0];
    ASSERT_TRUE(test_support::FolderExists(appPath));
    Click(IDC_CHKINCLUDEREAD);
    Click(IDC_CMDGETPATHS);
    const std::vector<std::wstring> lines = Lines(Report());
    ASSERT_EQ(lines.size(), 14u) << Utf8(Report());
    const std::wstring shortForm = diagnosis::GetShortName(appPath);
    ASSERT_FALSE(shortForm.empty());
    const std::vector<std::wstring> expected = {
        L"=============PATHS===============================",
        L"AppPath = " + appPath,
        L"AppPath Read Write file OK",
        L"MyRoamingPath = " + diagnosis::KnownFolder(10) + kProduct,
        L"MyRoamingPath Read/Write file Failed ",
        L"MyDocumentPath = " + diagnosis::KnownFolder(2) + kProduct,
        L"MyDocumentPath Read/Write file Failed ",
        L"AppPath Short= " + shortForm,
        L"AppPath Short Read Write file OK",
        L"MyRoamingPath Short= ",
        L"MyRoamingPath Short Read/Write file Failed ",
        L"MyDocumentPath Short= ",
        L"MyDocumentPath Short Read/Write file Failed ",
        std::wstring(49, L'='),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(test_support::FileExists(appPath + L"\\file.txt"));
}

TEST_F(DiagnosisWindow, AUsersOwnFileTxtIsLeftExactlyAsItWas) {
    const test_support::ProductFolders made(1);  // Public Documents only
    ASSERT_TRUE(test_support::FolderExists(made.Paths()[0]));
    const std::wstring userFile = made.Paths()[0] + L"\\file.txt";
    test_support::WriteBytes(userFile, "the user's own notes\r\n");
    test_support::AgeFile(userFile);  // any write by the probe would date it now
    const FILETIME before = test_support::LastWriteTime(userFile);
    Click(IDC_CHKINCLUDEREAD);
    Click(IDC_CMDGETPATHS);
    const std::vector<std::wstring> lines = Lines(Report());
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], L"AppPath Read Write file OK");
    EXPECT_EQ(lines[8], L"AppPath Short Read Write file OK");
    EXPECT_EQ(test_support::ReadBytes(userFile), "the user's own notes\r\n");
    const FILETIME after = test_support::LastWriteTime(userFile);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
}

TEST_F(DiagnosisWindow, ASecondBuildReplacesTheWholeTextEditsIncluded) {
    Click(IDC_CMDGETPATHS);
    const std::wstring first = Report();
    SetWindowTextW(Control(IDC_TXTPATHS), (L"edited by the user\r\n" + first + L"\r\nmore").c_str());
    Click(IDC_CMDGETPATHS);
    EXPECT_EQ(Report(), first);
}

// The technician's note typed into the box is replaced by the next report, and Ctrl+Z brings it back.
TEST_F(DiagnosisWindow, ANewReportCanBeUndoneToTheTypedNote) {
    HWND report = Control(IDC_TXTPATHS);
    Click(IDC_CHKENVIRONPARAMETERS);
    Click(IDC_CMDGETPATHS);
    const std::wstring first = Report();
    SendMessageW(report, EM_SETSEL, first.size(), first.size());
    test_support::TypeChars(report, L"\rnote: the roaming folder is on a network share");
    const std::wstring typed = Report();
    ASSERT_EQ(typed, first + L"\r\nnote: the roaming folder is on a network share");

    Click(IDC_CMDGETPATHS);
    EXPECT_EQ(Report(), first);
    DWORD start = 1;
    DWORD end = 1;
    SendMessageW(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(SendMessageW(report, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(GetScrollPos(report, SB_HORZ), 0);

    test_support::TypeChars(report, L"\x1A");  // Ctrl+Z
    EXPECT_EQ(Report(), typed);
}

TEST_F(DiagnosisWindow, ClipboardReplacesEverythingAndConfirms) {
    Click(IDC_CMDGETPATHS);
    SetWindowTextW(Control(IDC_TXTPATHS), (Report() + L"\r\nnote by the technician").c_str());
    test_support::SeedClipboard(L"stale browser content", test_support::ClipboardSeed::Html);
    const std::vector<test_support::MessageBoxSeen> boxes =
        test_support::RunDismissingMessageBoxes([&] { Click(IDC_CMDCLIPBOARD); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Added to clipboard...");
    EXPECT_EQ(boxes[0].title, platform::AppTitle());
    EXPECT_TRUE(boxes[0].hasOkButton);
    EXPECT_EQ(boxes[0].buttonCount, 1);
    EXPECT_EQ(test_support::ClipboardText(), Report());
    const UINT html = RegisterClipboardFormatW(L"HTML Format");
    for (UINT format : test_support::ClipboardFormats()) EXPECT_NE(format, html);
}

TEST_F(DiagnosisWindow, NoConfirmationWhileAnotherProgramHoldsTheClipboard) {
    Click(IDC_CMDGETPATHS);
    // Another thread holds the clipboard open for longer than the copy keeps trying.
    HANDLE holding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Events {
        HANDLE holding, release;
    } events{holding, release};
    HANDLE holder = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            auto* e = static_cast<Events*>(parameter);
            HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            const bool opened = OpenClipboard(owner) != FALSE;
            SetEvent(e->holding);
            WaitForSingleObject(e->release, 10000);
            if (opened) CloseClipboard();
            DestroyWindow(owner);
            return 0;
        },
        &events, 0, nullptr);
    WaitForSingleObject(holding, 5000);
    const std::vector<test_support::MessageBoxSeen> boxes =
        test_support::RunDismissingMessageBoxes([&] { Click(IDC_CMDCLIPBOARD); });
    SetEvent(release);
    WaitForSingleObject(holder, 10000);
    CloseHandle(holder);
    CloseHandle(holding);
    CloseHandle(release);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
