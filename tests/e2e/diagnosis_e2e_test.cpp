// Starts the real VelkarDiag.exe and drives it from outside by window messages, as a person would.
#include <gtest/gtest.h>

#include "tests/support/lines.h"
#include <windows.h>

#include <string>
#include <vector>

#include "diagnosis/diagnosis_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/processes.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::CommandLine;
using test_support::ControlText;
using test_support::RunningProgram;
using test_support::Utf8;

using test_support::ProgramPath;

using test_support::Lines;

struct DiagnosisControls {
    HWND main, report, frame;
    HWND Frame(int id) const { return GetDlgItem(frame, id); }
};

DiagnosisControls Controls(HWND main) { return {main, GetDlgItem(main, IDC_TXTPATHS), GetDlgItem(main, IDC_FRMAIN)}; }

// What a child started with this environment block sees, entry by entry.
std::vector<std::wstring> EnvironmentSeenByAChild(const std::wstring& block) {
    test_support::TempFolder folder(L"env");
    const std::wstring file = folder.Child(L"env.txt");
    EXPECT_EQ(test_support::RunAndWait(CommandLine(test_support::ThisProgramPath(), L"--dump-env \"" + file + L"\""),
                                       {&block}),
              0);
    const std::string bytes = test_support::ReadBytes(file);
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    std::vector<std::wstring> entries;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find(L'\n', start);
        entries.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? text.size() : end + 1;
    }
    return entries;
}

std::vector<std::wstring> ReportEnvironment(const std::wstring& report) {
    const std::vector<std::wstring> lines = Lines(report);
    std::vector<std::wstring> entries;
    bool inside = false;
    for (const std::wstring& line : lines) {
        if (line == L"================ENVIRON SETTINGS==================") {
            inside = true;
        } else if (inside && line == std::wstring(38, L'=')) {
            break;
        } else if (inside) {
            entries.push_back(line);
        }
    }
    return entries;
}

// Starts the program with this environment block, ticks "Environ params", presses "Sys Info..." and returns the
// entries its report lists.
std::vector<std::wstring> EnvironmentSectionOfTheProgram(const std::wstring& block) {
    RunningProgram program(CommandLine(ProgramPath()), {&block});
    const DiagnosisControls controls = Controls(program.MainWindow());
    EXPECT_NE(controls.main, nullptr);
    if (!controls.main) return {};
    SendMessageW(controls.Frame(IDC_CHKENVIRONPARAMETERS), BM_CLICK, 0, 0);
    SendMessageW(controls.Frame(IDC_CMDGETPATHS), BM_CLICK, 0, 0);
    return ReportEnvironment(ControlText(controls.report));
}

TEST(DiagnosisEndToEnd, ReportClipboardAndConfirmationAsAPersonSeesThem) {
    RunningProgram program(CommandLine(ProgramPath()));
    ASSERT_TRUE(program.Started());
    const DiagnosisControls controls = Controls(program.MainWindow());
    ASSERT_NE(controls.main, nullptr);
    EXPECT_EQ(ControlText(controls.main), L"Velkar Vork System Diagnosis");
    EXPECT_TRUE(IsZoomed(controls.main));

    for (int id : {IDC_CHKINCLUDEREAD, IDC_CHKENVIRONPARAMETERS, IDC_CHKNETVERSION}) {
        SendMessageW(controls.Frame(id), BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageW(controls.Frame(id), BM_GETCHECK, 0, 0), BST_CHECKED);
    }
    SendMessageW(controls.Frame(IDC_CMDGETPATHS), BM_CLICK, 0, 0);
    const std::wstring report = ControlText(controls.report);
    const std::vector<std::wstring> lines = Lines(report);
    ASSERT_GT(lines.size(), 20u) << Utf8(report);
    EXPECT_EQ(lines[0], L"=============PATHS===============================");
    EXPECT_EQ(lines[1].rfind(L"AppPath = ", 0), 0u);
    EXPECT_EQ(lines[2], L"AppPath Read/Write file Failed ");  // a fresh prefix has no product folder
    EXPECT_EQ(lines[13], std::wstring(49, L'='));
    EXPECT_EQ(lines[14], L"================ENVIRON SETTINGS==================");
    EXPECT_EQ(lines.back(), std::wstring(49, L'='));

    // The confirmation is modal: click without waiting, then answer the box.
    SendNotifyMessageW(controls.Frame(IDC_CMDCLIPBOARD), BM_CLICK, 0, 0);
    HWND box = program.WaitForDialog();
    ASSERT_NE(box, nullptr);
    const test_support::MessageBoxSeen seen = test_support::DescribeMessageBox(box);
    EXPECT_EQ(seen.title, L"Velkar Vork System Diagnosis");
    EXPECT_EQ(seen.text, L"Added to clipboard...");
    EXPECT_EQ(seen.buttonCount, 1);
    EXPECT_EQ(test_support::ClipboardText(), report);
    SendNotifyMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(test_support::WaitUntil([&] { return !IsWindow(box); }));

    PostMessageW(controls.main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
}

TEST(DiagnosisEndToEnd, EnvironmentSectionListsTheProcessEnvironmentInOrder) {
    const std::wstring entries[] = {L"=C:=C:\\windows",
                                    L"ZULU_FIRST=z",
                                    L"ALPHA_SECOND=a b  c",
                                    L"SystemRoot=C:\\windows",
                                    L"PATH=C:\\windows\\system32;C:\\windows",
                                    L"MIDDLE=\u00F8 and =equals"};
    const std::wstring block = test_support::MakeEnvironmentBlock(entries, std::size(entries));
    const std::vector<std::wstring> expected = EnvironmentSeenByAChild(block);
    ASSERT_GE(expected.size(), std::size(entries));

    EXPECT_EQ(EnvironmentSectionOfTheProgram(block), expected);
}

TEST(DiagnosisEndToEnd, MoreThan255EntriesShowTheFirst255) {
    std::vector<std::wstring> entries = {L"SystemRoot=C:\\windows", L"PATH=C:\\windows\\system32;C:\\windows"};
    for (int i = 0; i < 300; ++i)
        entries.push_back(L"VELKAR_" + std::to_wstring(1000 + i) + L"=value " + std::to_wstring(i));
    const std::wstring block = test_support::MakeEnvironmentBlock(entries.data(), entries.size());
    std::vector<std::wstring> expected = EnvironmentSeenByAChild(block);
    ASSERT_GT(expected.size(), 255u);
    expected.resize(255);

    EXPECT_EQ(EnvironmentSectionOfTheProgram(block), expected);
}

}  // namespace

// "--dump-env FILE": writes this process's environment entries, one a line.
int DumpEnvironment(const wchar_t* file) {
    std::wstring text;
    wchar_t* block = GetEnvironmentStringsW();
    bool first = true;
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
        if (!first) text += L'\n';
        text += entry;
        first = false;
    }
    FreeEnvironmentStringsW(block);
    test_support::WriteBytes(file,
                             std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--dump-env") return DumpEnvironment(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
