#pragma once
// A program of the build folder (the real VelkarDiag.exe, a benchmark's floor program) started as its own
// process, for tests and benchmarks that drive it from outside.
#include <windows.h>

#include <deque>
#include <string>

#include "platform/unique.h"

namespace test_support {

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
    // title, when one is given), once it is shown: waits for it, nullptr when none appears in time. An
    // out-of-context WinEvent hook, set before the program starts, records each window as it is created, so a
    // window that was open before is never taken for the one an action opened.
    HWND WaitForDialog(const std::wstring& title = L"", DWORD timeoutMs = 20000);
    bool WaitForExit(DWORD timeoutMs);

    // Called by the hook.
    void OnCreated(HWND hwnd) { created_.push_back(hwnd); }

private:
    struct WinEventHook {
        HWINEVENTHOOK hook = nullptr;
        WinEventHook() = default;
        WinEventHook(const WinEventHook&) = delete;
        WinEventHook& operator=(const WinEventHook&) = delete;
        ~WinEventHook() {
            if (hook) UnhookWinEvent(hook);
        }
    };

    WinEventHook createdHook_;
    std::deque<HWND> created_;
    platform::UniqueHandle process_;
    DWORD processId_ = 0;
    HWND mainWindow_ = nullptr;
};

// A NUL-separated, double-NUL-ended environment block from entries.
std::wstring MakeEnvironmentBlock(const std::wstring* entries, size_t count);

}  // namespace test_support
