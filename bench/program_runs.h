#pragma once
// Benchmarks that start programs as their own processes: start-up time and peak working set.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/unique.h"

namespace bench {

// A program started from the build folder; closed (or ended) when the object goes.
class StartedProgram {
public:
    explicit StartedProgram(const std::wstring& exeName);
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram();

    bool Started() const { return static_cast<bool>(process_); }
    HANDLE Process() const { return process_.Get(); }
    DWORD ProcessId() const { return processId_; }
    double StartMs() const { return startMs_; }
    // Waits until the process is idle for input and its window of that class is visible; nullptr on timeout.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = 30000);

private:
    platform::UniqueHandle process_;
    DWORD processId_ = 0;
    double startMs_ = 0;
    HWND window_ = nullptr;
};

// Milliseconds from CreateProcess to the window shown and the process idle; negative when it did not come.
double MeasureStartup(const std::wstring& exeName, const wchar_t* className);

// The program's peak working set after a report with every option ticked.
std::optional<unsigned long long> ProgramPeakAfterReport();
// The program's peak working set after the configuration viewer dumped the given file (full path).
std::optional<unsigned long long> ProgramPeakAfterDump(const std::wstring& iniFile);
// The empty window's peak working set: what the platform itself takes.
std::optional<unsigned long long> FloorWindowPeak();

}  // namespace bench
