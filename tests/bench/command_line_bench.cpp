#include "tests/bench/command_line_bench.h"

#include <windows.h>

#include <string>

#include "tests/bench/bench_names.h"
#include "tests/support/files.h"
#include "tests/support/processes.h"

namespace bench {

namespace {

// Milliseconds from CreateProcess to the end of the process; negative when it failed or wrote no FILE.
double TimedRun(const std::wstring& exeName, const std::wstring& arguments, const std::wstring& file) {
    DeleteFileW(file.c_str());
    const std::wstring exePath = test_support::BesideThisProgram(exeName);
    const double start = NowMs();
    const test_support::StartedProcess child =
        test_support::StartProcess(test_support::CommandLine(exePath, arguments));
    if (!child) return -1;
    WaitForSingleObject(child.process.Get(), 60000);
    const double elapsed = NowMs() - start;
    DWORD code = 1;
    GetExitCodeProcess(child.process.Get(), &code);
    return code == 0 && test_support::FileExists(file) ? elapsed : -1;
}

Paired MeasureReport(int runs, const wchar_t* switches) {
    const test_support::ProductFolders productFolders;
    const test_support::TempFolder folder(L"bench-cli");
    const std::wstring file = folder.Child(L"report.txt");
    return RunPaired(
        runs, [&] { return TimedRun(kProgramExe, L"/report \"" + file + L"\"" + switches, file); },
        [&] { return TimedRun(kFloorReportExe, L"\"" + file + L"\"", file); });
}

}  // namespace

Paired MeasureReportCommand(int runs) { return MeasureReport(runs, L""); }

Paired MeasureReportJsonCommand(int runs) { return MeasureReport(runs, L" /json"); }

Paired MeasureIniJsonCommand(const std::wstring& iniFile, int runs) {
    const test_support::TempFolder folder(L"bench-cli-ini");
    const std::wstring file = folder.Child(L"dump.out");
    const std::wstring arguments = L"/ini \"" + iniFile + L"\" \"" + file + L"\"";
    return RunPaired(
        runs, [&] { return TimedRun(kProgramExe, arguments + L" /json", file); },
        [&] { return TimedRun(kProgramExe, arguments, file); });
}

}  // namespace bench
