#pragma once
// A program of the build folder (the real VelkarDiag.exe, a benchmark's floor program) started as its own
// process, for tests and benchmarks that drive it from outside.
#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/unique.h"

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
    // environmentBlock: NUL-separated entries ending in a double NUL, or nullptr for this process's environment.
    // arguments: what follows the program's quoted path on its command line.
    explicit RunningProgram(const std::wstring& exePath, const std::wstring* environmentBlock = nullptr,
                            const std::wstring& arguments = std::wstring());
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

// A file created for writing whose handle a child inherits, as its standard output or error.
platform::UniqueHandle InheritableFile(const std::wstring& path);

// VelkarDiag.exe started with arguments, as a script would start it, and run to its end.
struct CommandLineStart {
    CommandLineStart(std::wstring args, const std::wstring* env = nullptr)
        : arguments(std::move(args)), environment(env) {}

    std::wstring arguments;
    const std::wstring* environment = nullptr;  // nullptr: this process's
    std::wstring currentFolder;                 // "": this process's
    bool standardHandles = true;                // false: the child gets none at all
    // Called while the child runs; it may answer a box of the child (the process id is given).
    std::function<void(DWORD)> whileRunning;
    // Under Wine a child shares its parent's console even when it is a GUI program, which Windows never gives
    // one; DETACHED_PROCESS makes it start without, as on Windows.
    bool windowsConsoleRules = false;
    std::wstring desktop;                // "station\\desktop"; "": this process's
    std::chrono::seconds deadline{120};  // then the child is ended with exit code 99
};

struct CommandLineRun {
    int exitCode = -1;
    std::wstring output;  // what it wrote to standard output, decoded from UTF-8
    std::wstring error;   // likewise for standard error
    int windowsCreated = 0;
    size_t topLevelWindowsSeen = 0;
};

// Starts it suspended, watches its window creation, lets it run to its end (or its deadline) and returns what
// it did.
CommandLineRun RunCommandLine(const CommandLineStart& start);

// A NUL-separated, double-NUL-ended environment block from entries.
std::wstring MakeEnvironmentBlock(const std::wstring* entries, size_t count);

}  // namespace test_support
