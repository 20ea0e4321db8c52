#include <gtest/gtest.h>
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "config_viewer/core/viewer_design.h"
#include "config_viewer/core/viewer_layout.h"
#include "config_viewer/ini_reader_window.h"
#include "config_viewer/viewer_ids.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/path_tester_window.h"
#include "platform/app_info.h"
#include "platform/core/twips.h"
#include "platform/ui.h"
#include "tests/support/clipboard.h"
#include "tests/support/counting_profile.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/window_driver.h"

namespace {

namespace design = config_viewer::design;
using test_support::ControlText;
using test_support::Utf8;
using test_support::WithViewer;

const std::string kFixture =
    "[A]\r\nx=1\r\ny = 2 \r\n[Empty]\r\n[B]\r\nsemi=;only a remark\r\nnote=abc ; note\r\nz=3\r\n";
const std::wstring kFixtureDump = L"[A]\r\nx=1\r\ny=2\r\n\r\n[Empty]\r\n\r\n[B]\r\nsemi=\r\nnote=abc\r\nz=3\r\n";

// An INI file beside the test program, in the program's own folder, for the length of a test.
test_support::TestFile ProgramFolderFile(const std::wstring& name, const std::string& bytes,
                                         DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    return test_support::TestFile(platform::ProgramFolder() + L"\\" + name, bytes, attributes);
}

std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring item(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<size_t>(length));
        items.push_back(item);
    }
    return items;
}

int IndexOf(const std::vector<std::wstring>& items, const std::wstring& item) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (_wcsicmp(items[i].c_str(), item.c_str()) == 0) return static_cast<int>(i);
    }
    return -1;
}

// The user picks a list item: the selection changes and the combo box tells its window.
void PickItem(HWND viewer, int index) {
    HWND combo = GetDlgItem(viewer, IDC_CBOINIFILE);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(viewer, WM_COMMAND, MAKEWPARAM(IDC_CBOINIFILE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void TypeAndRead(HWND viewer, const std::wstring& path) {
    SetWindowTextW(GetDlgItem(viewer, IDC_CBOINIFILE), path.c_str());
    SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
}

std::wstring Dump(HWND viewer) { return ControlText(GetDlgItem(viewer, IDC_TXTINIFILE)); }

TEST(IniReaderWindow, LoadsWithItsCaptionControlsAndAnEmptyField) {
    WithViewer([](HWND viewer) {
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader");
        EXPECT_EQ(platform::AppTitle(), L"Velkar INI File reader");
        EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_LABEL1)), L"&IniFile:");
        EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_CMDREADINI)), L"&Read INI");
        EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_VIEWERCLIPBOARD)), L"Clipboard");
        EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_CBOINIFILE)), L"");
        EXPECT_EQ(SendMessageW(GetDlgItem(viewer, IDC_CBOINIFILE), CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(Dump(viewer), L"");
        EXPECT_EQ(LOWORD(SendMessageW(viewer, DM_GETDEFID, 0, 0)), IDC_VIEWERCLIPBOARD);
        EXPECT_EQ(GetMenu(viewer), nullptr);
        EXPECT_TRUE(GetWindowLongW(viewer, GWL_STYLE) & WS_THICKFRAME);
        const int order[] = {IDC_CBOINIFILE, IDC_CMDREADINI, IDC_TXTINIFILE, IDC_VIEWERCLIPBOARD, IDC_CBOINIFILE};
        HWND current = GetDlgItem(viewer, order[0]);
        for (size_t i = 1; i < std::size(order); ++i) {
            current = GetNextDlgTabItem(viewer, current, FALSE);
            EXPECT_EQ(GetDlgCtrlID(current), order[i]) << i;
        }
    });
}

TEST(IniReaderWindow, ListsTheProgramFolderFirstThenWindir) {
    const test_support::TestFile first = ProgramFolderFile(L"velkar-list-a.ini", kFixture);
    const test_support::TestFile hidden = ProgramFolderFile(L"velkar-hidden.ini", kFixture, FILE_ATTRIBUTE_HIDDEN);
    const std::wstring folderNamedIni = platform::ProgramFolder() + L"\\velkar-folder.ini";
    CreateDirectoryW(folderNamedIni.c_str(), nullptr);
    std::vector<std::wstring> firstOpening;
    WithViewer([&](HWND viewer) { firstOpening = ComboItems(GetDlgItem(viewer, IDC_CBOINIFILE)); });
    RemoveDirectoryW(folderNamedIni.c_str());

    const int fixture = IndexOf(firstOpening, first.Path());
    const int winIni = IndexOf(firstOpening, L"C:\\windows\\win.ini");
    const int systemIni = IndexOf(firstOpening, L"C:\\windows\\system.ini");
    ASSERT_GE(fixture, 0);
    ASSERT_GE(winIni, 0);
    ASSERT_GE(systemIni, 0);
    EXPECT_LT(fixture, winIni);
    EXPECT_EQ(IndexOf(firstOpening, hidden.Path()), -1);
    EXPECT_EQ(IndexOf(firstOpening, folderNamedIni), -1);
    for (const std::wstring& item : firstOpening) EXPECT_NE(item.find(L'\\'), std::wstring::npos) << Utf8(item);

    // A second opening starts from the design again, however the first one was left.
    WithViewer([&](HWND viewer) { TypeAndRead(viewer, first.Path()); });
    std::vector<std::wstring> secondOpening;
    WithViewer([&](HWND viewer) {
        secondOpening = ComboItems(GetDlgItem(viewer, IDC_CBOINIFILE));
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader");
        EXPECT_EQ(Dump(viewer), L"");
        EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_CBOINIFILE)), L"");
    });
    EXPECT_EQ(secondOpening, firstOpening);
}

TEST(IniReaderWindow, ProgramFolderAsWindirListsEveryFileTwice) {
    const test_support::TestFile fixture = ProgramFolderFile(L"velkar-twice.ini", kFixture);
    wchar_t windir[MAX_PATH] = {};
    GetEnvironmentVariableW(L"windir", windir, MAX_PATH);
    SetEnvironmentVariableW(L"windir", platform::ProgramFolder().c_str());
    std::vector<std::wstring> items;
    WithViewer([&](HWND viewer) { items = ComboItems(GetDlgItem(viewer, IDC_CBOINIFILE)); });
    SetEnvironmentVariableW(L"windir", windir);
    ASSERT_EQ(items.size() % 2, 0u);
    const size_t half = items.size() / 2;
    EXPECT_EQ(std::vector<std::wstring>(items.begin(), items.begin() + half),
              std::vector<std::wstring>(items.begin() + half, items.end()));
    EXPECT_GE(IndexOf(items, fixture.Path()), 0);
}

TEST(IniReaderWindow, WithoutWindirTheCurrentDrivesRootIsScanned) {
    const std::wstring rootFile = L"C:\\velkar-root-fixture.ini";
    test_support::WriteBytes(rootFile, kFixture);
    wchar_t windir[MAX_PATH] = {};
    GetEnvironmentVariableW(L"windir", windir, MAX_PATH);
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    SetEnvironmentVariableW(L"windir", nullptr);
    SetCurrentDirectoryW(L"C:\\");
    std::vector<std::wstring> items;
    WithViewer([&](HWND viewer) { items = ComboItems(GetDlgItem(viewer, IDC_CBOINIFILE)); });
    SetCurrentDirectoryW(directory);
    SetEnvironmentVariableW(L"windir", windir);
    DeleteFileW(rootFile.c_str());
    EXPECT_GE(IndexOf(items, L"\\velkar-root-fixture.ini"), 0);
    EXPECT_EQ(IndexOf(items, L"C:\\windows\\win.ini"), -1);
}

TEST(IniReaderWindow, PickingAnItemDumpsItSectionBySection) {
    const test_support::TestFile fixture = ProgramFolderFile(L"velkar-dump.ini", kFixture);
    WithViewer([&](HWND viewer) {
        const int index = IndexOf(ComboItems(GetDlgItem(viewer, IDC_CBOINIFILE)), fixture.Path());
        ASSERT_GE(index, 0);
        PickItem(viewer, index);
        EXPECT_EQ(Dump(viewer), kFixtureDump);
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + fixture.Path());
        DWORD start = 0, end = 0;
        SendMessageW(GetDlgItem(viewer, IDC_TXTINIFILE), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, kFixtureDump.size());
        EXPECT_EQ(end, kFixtureDump.size());
    });
    EXPECT_EQ(test_support::ReadBytes(fixture.Path()), kFixture);
}

TEST(IniReaderWindow, ASecondFileReplacesTheFirstAndAMissingPathLeavesTheBoxEmpty) {
    test_support::TempFolder folder(L"viewer");
    const std::wstring second = folder.Child(L"second.ini");
    test_support::WriteBytes(second, "[Only]\r\nk=v ; remark\r\n");
    const test_support::TestFile first = ProgramFolderFile(L"velkar-first.ini", kFixture);
    WithViewer([&](HWND viewer) {
        TypeAndRead(viewer, first.Path());
        EXPECT_EQ(Dump(viewer), kFixtureDump);
        TypeAndRead(viewer, second);
        EXPECT_EQ(Dump(viewer), L"[Only]\r\nk=v\r\n");
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + second);
        TypeAndRead(viewer, folder.Child(L"missing.ini"));
        EXPECT_EQ(Dump(viewer), L"");
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + folder.Child(L"missing.ini"));
        TypeAndRead(viewer, folder.Path());  // a folder, not a file
        EXPECT_EQ(Dump(viewer), L"");
    });
}

TEST(IniReaderWindow, ADumpThatFailsLeavesNoOldTextUnderTheNewTitle) {
    test_support::TempFolder folder(L"viewer");
    const std::wstring first = folder.Child(L"first.ini");
    const std::wstring second = folder.Child(L"second.ini");
    test_support::WriteBytes(first, "[A]\r\nx=1\r\n");
    test_support::WriteBytes(second, "[B]\r\ny=2\r\n");
    // The system's profile functions; from the second file on, memory runs out at the first read.
    test_support::CountingProfileApi api(false);
    bool outOfMemory = false;
    api.beforeRead = [&] {
        if (outOfMemory) throw std::bad_alloc();
    };
    config_viewer::FIniReader form(api);
    std::wstring firstDump;
    std::wstring dump;
    std::wstring title;
    const bool opened = test_support::RunAndDriveModal([&] { form.ShowModal(nullptr); }, L"#32770",
                                                       [&](HWND viewer) {
                                                           TypeAndRead(viewer, first);
                                                           firstDump = Dump(viewer);
                                                           outOfMemory = true;
                                                           TypeAndRead(viewer, second);
                                                           dump = Dump(viewer);
                                                           title = ControlText(viewer);
                                                           SendMessageW(viewer, WM_CLOSE, 0, 0);
                                                       });
    ASSERT_TRUE(opened) << "the viewer did not open";
    EXPECT_EQ(firstDump, L"[A]\r\nx=1\r\n");
    EXPECT_EQ(title, L"Velkar INI File reader: " + second);
    EXPECT_EQ(dump, L"");
}

TEST(IniReaderWindow, AnEmptyFieldShowsWhatTheSystemGivesForNoFileName) {
    // With no file name the profile functions read the Windows folder's win.ini: a section written there must
    // show up in the dump, which starts with the first section the system lists.
    ASSERT_TRUE(WritePrivateProfileStringW(L"VelkarEmptyField", L"marker", L"present", L"win.ini"));
    std::wstring dump;
    WithViewer([&](HWND viewer) {
        TypeAndRead(viewer, L"");
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: ");
        dump = Dump(viewer);
    });
    WritePrivateProfileStringW(L"VelkarEmptyField", nullptr, nullptr, L"win.ini");
    EXPECT_NE(dump.find(L"[VelkarEmptyField]\r\nmarker=present\r\n"), std::wstring::npos) << Utf8(dump);
    char names[4096] = {};
    ASSERT_GT(GetPrivateProfileSectionNamesA(names, sizeof(names), nullptr), 0u);
    EXPECT_EQ(dump.rfind(L"[" + std::wstring(names, names + strlen(names)) + L"]\r\n", 0), 0u) << Utf8(dump);
}

TEST(IniReaderWindow, ClipboardCopiesTheEditedTextAndTitlesTheBoxWithTheViewer) {
    const test_support::TestFile fixture = ProgramFolderFile(L"velkar-copy.ini", kFixture);
    WithViewer([&](HWND viewer) {
        TypeAndRead(viewer, fixture.Path());
        HWND text = GetDlgItem(viewer, IDC_TXTINIFILE);
        SetWindowTextW(text, (Dump(viewer) + L"edited").c_str());
        test_support::SeedClipboard(L"old", test_support::ClipboardSeed::Html);
        const auto boxes = test_support::RunDismissingMessageBoxes(
            [&] { SendMessageW(GetDlgItem(viewer, IDC_VIEWERCLIPBOARD), BM_CLICK, 0, 0); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, L"Velkar INI File reader");
        EXPECT_EQ(boxes[0].text, L"Added to clipboard...");
        EXPECT_EQ(boxes[0].buttonCount, 1);
        EXPECT_EQ(test_support::ClipboardText(), kFixtureDump + L"edited");

        // An empty box still empties the clipboard and confirms.
        SetWindowTextW(text, L"");
        const auto again = test_support::RunDismissingMessageBoxes(
            [&] { SendMessageW(GetDlgItem(viewer, IDC_VIEWERCLIPBOARD), BM_CLICK, 0, 0); });
        EXPECT_EQ(again.size(), 1u);
        EXPECT_EQ(test_support::ClipboardText(), L"");
    });
    // From then on the diagnosis window's confirmation carries the viewer's title too.
    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    ASSERT_TRUE(window.Create(SW_SHOWNORMAL));
    const auto boxes = test_support::RunDismissingMessageBoxes(
        [&] { SendMessageW(GetDlgItem(GetDlgItem(window.Handle(), IDC_FRMAIN), IDC_CMDCLIPBOARD), BM_CLICK, 0, 0); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, L"Velkar INI File reader");
}

TEST(IniReaderWindow, EnterInTheFieldOrTheTextBoxPressesClipboard) {
    WithViewer([&](HWND viewer) {
        for (HWND target :
             {GetWindow(GetDlgItem(viewer, IDC_CBOINIFILE), GW_CHILD), GetDlgItem(viewer, IDC_TXTINIFILE)}) {
            SetWindowTextW(GetDlgItem(viewer, IDC_TXTINIFILE), L"typed");
            SetFocus(target);
            // The key goes through the dialog manager as in the window's modal loop; what it posts in turn
            // (a multi-line edit hands Enter on to the default button) is pumped the same way.
            const test_support::MessageBoxDismisser boxes;
            PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
            test_support::PumpDialogMessagesUntil(viewer, [&] { return !boxes.Seen().empty(); });
            EXPECT_EQ(boxes.Seen().size(), 1u) << test_support::ClassNameOf(target);
            EXPECT_EQ(Dump(viewer), L"typed");  // "&Read INI" was not pressed
        }
    });
}

TEST(IniReaderWindow, TheLabelsAccessKeyMovesTheFocusToTheField) {
    WithViewer([&](HWND viewer) {
        SetFocus(GetDlgItem(viewer, IDC_TXTINIFILE));
        PostMessageW(GetDlgItem(viewer, IDC_TXTINIFILE), WM_SYSCHAR, L'i', 0x20170001);
        HWND combo = GetDlgItem(viewer, IDC_CBOINIFILE);
        const auto inField = [&] { return GetFocus() == combo || GetParent(GetFocus()) == combo; };
        EXPECT_TRUE(test_support::PumpDialogMessagesUntil(viewer, inField)) << test_support::ClassNameOf(GetFocus());
    });
}

TEST(IniReaderWindow, LayoutAtTheDesignClientSize) {
    WithViewer([&](HWND viewer) {
        const int dpi = platform::WindowDpi(viewer);
        const int w = design::kClientWidth;
        const int h = design::kClientHeight;
        const SIZE outer =
            platform::OuterSizeForClientTwips(w, h, dpi, static_cast<DWORD>(GetWindowLongW(viewer, GWL_STYLE)),
                                              static_cast<DWORD>(GetWindowLongW(viewer, GWL_EXSTYLE)), false);
        SetWindowPos(viewer, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
        // The label sizes itself to its caption; in the dialog font that is as high as designed.
        RECT shown{};
        GetWindowRect(GetDlgItem(viewer, IDC_LABEL1), &shown);
        const int labelWidth = platform::PixelsToTwips(shown.right - shown.left, dpi);
        EXPECT_NEAR(shown.bottom - shown.top, platform::TwipsToPixels(design::kLabel.height, dpi), 1);
        // The pure layout, whose numbers the native tests pin, says where each control goes at this size; what it
        // leaves alone keeps its design value, and the label its own width.
        platform::TwipsRect label = design::kLabel;
        label.width = labelWidth;
        const config_viewer::ViewerPlacements laid = config_viewer::LayOutViewer(
            {label, design::kCombo, design::kReadButton, design::kClipboardButton, design::kText}, w, h);
        const auto placed = [](const platform::TwipsChange& change, const platform::TwipsRect& rect) {
            return platform::TwipsRect{change.left.value_or(rect.left), change.top.value_or(rect.top),
                                       change.width.value_or(rect.width), change.height.value_or(rect.height)};
        };
        const struct {
            int id;
            platform::TwipsRect rect;
        } expected[] = {{IDC_LABEL1, placed(laid.label, label)},
                        {IDC_CBOINIFILE, placed(laid.combo, design::kCombo)},
                        {IDC_CMDREADINI, placed(laid.readButton, design::kReadButton)},
                        {IDC_VIEWERCLIPBOARD, placed(laid.clipboardButton, design::kClipboardButton)},
                        {IDC_TXTINIFILE, placed(laid.text, design::kText)}};
        for (const auto& e : expected) {
            SCOPED_TRACE(e.id);
            RECT rect{};
            GetWindowRect(GetDlgItem(viewer, e.id), &rect);
            MapWindowPoints(HWND_DESKTOP, viewer, reinterpret_cast<POINT*>(&rect), 2);
            EXPECT_NEAR(rect.left, platform::TwipsToPixels(e.rect.left, dpi), 1);
            EXPECT_NEAR(rect.top, platform::TwipsToPixels(e.rect.top, dpi), 1);
            EXPECT_NEAR(rect.right - rect.left, platform::TwipsToPixels(e.rect.width, dpi), 1);
            EXPECT_NEAR(rect.bottom - rect.top, platform::TwipsToPixels(e.rect.height, dpi), 1);
        }
        // Made very small, the window keeps working; the steps that would give negative sizes are skipped.
        // SWP_NOSENDCHANGING passes by the window's minimum size, which keeps the user above this.
        SetWindowPos(viewer, nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOSENDCHANGING);
        EXPECT_TRUE(IsWindow(GetDlgItem(viewer, IDC_TXTINIFILE)));
    });
}

// The damaged files themselves are the INI class's and the command line's tests; one here shows the viewer passes
// what the system makes of them to its box and leaves the file as it was.
TEST(IniReaderWindow, ADamagedFileGivesWhatTheSystemMakesOfItAndStaysUnchanged) {
    test_support::TempFolder folder(L"damaged");
    const std::wstring path = folder.Child(L"long-line.ini");
    const std::string bytes = "[Long]\r\nbig=" + std::string(1 << 20, 'x') + "\r\nafter=1\r\n";
    test_support::WriteBytes(path, bytes);
    WithViewer([&](HWND viewer) {
        TypeAndRead(viewer, path);
        EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + path);
        EXPECT_TRUE(Dump(viewer) == L"[Long]\r\nbig=" + std::wstring(1 << 20, L'x') + L"\r\nafter=1\r\n")
            << Utf8(Dump(viewer).substr(0, 200));
    });
    EXPECT_TRUE(test_support::ReadBytes(path) == bytes);
}

TEST(IniReaderWindow, ALargeFileIsDumpedWhole) {
    test_support::TempFolder folder(L"viewer");
    const std::wstring path = folder.Child(L"large.ini");
    std::string bytes;
    std::wstring expected;
    for (int section = 0; section < 10; ++section) {
        bytes += "[S" + std::to_string(section) + "]\r\n";
        expected += (section ? L"\r\n[S" : L"[S") + std::to_wstring(section) + L"]\r\n";
        for (int entry = 0; entry < 1000; ++entry) {
            bytes += "key" + std::to_string(entry) + "=value " + std::to_string(section * 1000 + entry) + "\r\n";
            expected +=
                L"key" + std::to_wstring(entry) + L"=value " + std::to_wstring(section * 1000 + entry) + L"\r\n";
        }
    }
    test_support::WriteBytes(path, bytes);
    WithViewer([&](HWND viewer) {
        TypeAndRead(viewer, path);
        EXPECT_EQ(Dump(viewer).size(), expected.size());
        EXPECT_TRUE(Dump(viewer) == expected);
    });
    EXPECT_EQ(test_support::ReadBytes(path), bytes);
}

}  // namespace
