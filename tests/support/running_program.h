#pragma once
// A program of the build folder (the real VelkarDiag.exe, a benchmark's floor program) started as its own
// process through StartProcess (processes.h), for tests and benchmarks that watch it from outside: driven
// through its windows, or run to its end as a script runs it.
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/unique.h"
#include "tests/support/processes.h"

namespace test_support {

// The windows one process creates, seen by an out-of-context WinEvent hook set before the process runs: the
// platform posts each event to this thread (pumped by WaitUntil and PumpMessages), also for a window that lives
// only for an instant.
class WindowCreationWatch {
public:
    explicit WindowCreationWatch(DWORD processId);
    WindowCreationWatch(const WindowCreationWatch&) = delete;
    WindowCreationWatch& operator=(const WindowCreationWatch&) = delete;
    ~WindowCreationWatch();
    bool Watching() const { return hook_ != nullptr; }
    // In creation order; a caller may take from the front.
    std::deque<HWND>& Created() { return created_; }

private:
    HWINEVENTHOOK hook_ = nullptr;
    std::deque<HWND> created_;
};

class RunningProgram {
public:
    // commandLine: the program's quoted path first (CommandLine in processes.h). Started suspended until its
    // window watch is set; the constructor returns once the program waits for input.
    explicit RunningProgram(const std::wstring& commandLine, const ProcessOptions& options = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();  // closes its windows, or ends the process if it will not close

    bool Started() const { return static_cast<bool>(process_); }
    HANDLE Process() const { return process_.Get(); }
    DWORD ProcessId() const { return processId_; }
    // The program's first visible top-level window of that class once it is shown (waits for it), or nullptr.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = 20000);
    // The diagnosis window once it is shown (waits for it), or nullptr.
    HWND MainWindow();
    // The next dialog or message box the program has created since the previous call took one (with that
    // title, when one is given), once it is shown: waits for it, nullptr when none appears in time. The watch,
    // set before the program starts, records each window as it is created, so a window that was open before is
    // never taken for the one an action opened.
    HWND WaitForDialog(const std::wstring& title = L"", DWORD timeoutMs = 20000);
    bool WaitForExit(DWORD timeoutMs);

private:
    std::unique_ptr<WindowCreationWatch> watch_;
    platform::UniqueHandle process_;
    DWORD processId_ = 0;
    HWND mainWindow_ = nullptr;
};

struct CommandLineRun {
    int exitCode = -1;    // 99 when it outlived the options' deadline and was ended
    std::wstring output;  // what it wrote to standard output, decoded from UTF-8
    std::wstring error;   // likewise for standard error
    int windowsCreated = 0;
    size_t topLevelWindowsSeen = 0;
};

// VelkarDiag.exe started with the arguments, as a script would start it: suspended until its window watch is
// set, then run to its end (or the options' deadline). Its standard output and error are read back into the
// run unless the options give it none or others. whileRunning, when given, is called again and again while
// the child runs; it may answer a box of the child (the process id is given).
CommandLineRun RunCommandLine(const std::wstring& arguments, const ProcessOptions& options = {},
                              const std::function<void(DWORD)>& whileRunning = {});

}  // namespace test_support
