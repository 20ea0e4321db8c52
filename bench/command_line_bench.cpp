#include "bench/command_line_bench.h"

#include <windows.h>

#include <string>

#include "bench/floor_calls.h"
#include "platform/unique.h"
#include "tests/support/test_support.h"

namespace bench {

namespace {

// Milliseconds from CreateProcess to the end of the process; negative when it failed or wrote no FILE.
double TimedRun(const std::wstring& exeName, const std::wstring& arguments, const std::wstring& file) {
    DeleteFileW(file.c_str());
    const std::wstring exePath = test_support::BesideThisProgram(exeName);
    std::wstring commandLine = L"\"" + exePath + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const double start = NowMs();
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return -1;
    }
    platform::UniqueHandle process(info.hProcess);
    platform::UniqueHandle thread(info.hThread);
    WaitForSingleObject(info.hProcess, 60000);
    const double elapsed = NowMs() - start;
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    return code == 0 && test_support::FileExists(file) ? elapsed : -1;
}

}  // namespace

namespace {

Paired MeasureReport(int runs, const wchar_t* switches) {
    const ProductFolders productFolders;
    const test_support::TempFolder folder(L"bench-cli");
    const std::wstring file = folder.Child(L"report.txt");
    return RunPaired(
        runs, [&] { return TimedRun(L"VelkarDiag.exe", L"/report \"" + file + L"\"" + switches, file); },
        [&] { return TimedRun(L"floor_report.exe", L"\"" + file + L"\"", file); });
}

}  // namespace

Paired MeasureReportCommand(int runs) { return MeasureReport(runs, L""); }

Paired MeasureReportJsonCommand(int runs) { return MeasureReport(runs, L" /json"); }

Paired MeasureIniJsonCommand(const std::wstring& iniFile, int runs) {
    const test_support::TempFolder folder(L"bench-cli-ini");
    const std::wstring file = folder.Child(L"dump.out");
    const std::wstring arguments = L"/ini \"" + iniFile + L"\" \"" + file + L"\"";
    return RunPaired(
        runs, [&] { return TimedRun(L"VelkarDiag.exe", arguments + L" /json", file); },
        [&] { return TimedRun(L"VelkarDiag.exe", arguments, file); });
}

}  // namespace bench
