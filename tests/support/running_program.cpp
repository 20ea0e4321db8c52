#include "tests/support/running_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "diagnosis/diagnosis_ids.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/window_driver.h"

namespace test_support {

namespace {

// Out-of-context WinEvent callbacks carry no context pointer: the watches whose hooks this thread set.
thread_local std::vector<std::pair<HWINEVENTHOOK, WindowCreationWatch*>> watches;

void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD) {
    if (objectId != OBJID_WINDOW || childId != CHILDID_SELF || !hwnd) return;
    for (const auto& [hooked, watch] : watches) {
        if (hooked == hook) watch->Created().push_back(hwnd);
    }
}

}  // namespace

WindowCreationWatch::WindowCreationWatch(DWORD processId) {
    hook_ = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnWinEvent, processId, 0,
                            WINEVENT_OUTOFCONTEXT);
    if (hook_) watches.emplace_back(hook_, this);
}

WindowCreationWatch::~WindowCreationWatch() {
    watches.erase(
        std::remove_if(watches.begin(), watches.end(), [this](const auto& entry) { return entry.second == this; }),
        watches.end());
    if (hook_) UnhookWinEvent(hook_);
}

RunningProgram::RunningProgram(const std::wstring& commandLine, const ProcessOptions& options) {
    ProcessOptions how = options;
    how.flags |= CREATE_SUSPENDED;
    StartedProcess child = StartProcess(commandLine, how);
    if (!child) return;
    process_ = std::move(child.process);
    processId_ = child.id;
    // Set before the program runs, so no window it creates is missed.
    watch_ = std::make_unique<WindowCreationWatch>(processId_);
    ResumeThread(child.thread.Get());
    WaitForInputIdle(process_.Get(), 20000);
}

RunningProgram::~RunningProgram() {
    watch_.reset();
    if (!process_) return;
    // Boxes first (they are above their owners), then the windows they belong to.
    for (HWND window : TopLevelWindowsOfProcess(processId_)) PostMessageW(window, WM_CLOSE, 0, 0);
    if (!WaitForExit(10000)) TerminateProcess(process_.Get(), 1);
}

HWND RunningProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto windows = TopLevelWindowsOfProcess(processId_, className);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        std::chrono::milliseconds(timeoutMs));
    return found;
}

HWND RunningProgram::MainWindow() {
    if (!mainWindow_ || !IsWindow(mainWindow_)) mainWindow_ = WaitForWindow(VELKAR_DIAGNOSIS_CLASS);
    return mainWindow_;
}

HWND RunningProgram::WaitForDialog(const std::wstring& title, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            if (!watch_) return false;
            std::deque<HWND>& created = watch_->Created();
            // In creation order; a window is judged once it is shown, when its caption is final.
            while (!created.empty()) {
                HWND window = created.front();
                if (!IsWindow(window) || GetAncestor(window, GA_ROOT) != window || ClassNameOf(window) != L"#32770") {
                    created.pop_front();
                    continue;
                }
                if (!IsWindowVisible(window)) return false;
                created.pop_front();
                if (title.empty() || ControlText(window) == title) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        std::chrono::milliseconds(timeoutMs));
    return found;
}

bool RunningProgram::WaitForExit(DWORD timeoutMs) {
    return process_ && WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

CommandLineRun RunCommandLine(const std::wstring& arguments, const ProcessOptions& options,
                              const std::function<void(DWORD)>& whileRunning) {
    TempFolder streams(L"streams");
    const std::wstring outPath = streams.Child(L"out.txt");
    const std::wstring errPath = streams.Child(L"err.txt");
    platform::UniqueHandle out = InheritableFile(outPath);
    platform::UniqueHandle err = InheritableFile(errPath);

    ProcessOptions how = options;
    how.flags |= CREATE_SUSPENDED;
    if (how.standardHandles == StandardHandles::Default) {
        how.standardHandles = StandardHandles::These;
        how.output = out.Get();
        how.error = err.Get();
    }
    CommandLineRun run;
    const StartedProcess child = StartProcess(CommandLine(ProgramPath(), arguments), how);
    if (!child) return run;
    const HANDLE process = child.process.Get();
    WindowCreationWatch watch(child.id);
    EXPECT_TRUE(watch.Watching());
    ResumeThread(child.thread.Get());
    const auto deadline = std::chrono::steady_clock::now() + options.deadline;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && std::chrono::steady_clock::now() < deadline) {
        run.topLevelWindowsSeen += TopLevelWindowsOfProcess(child.id, nullptr, false).size();
        if (whileRunning) whileRunning(child.id);
        PumpMessages();
        MsgWaitForMultipleObjects(1, &process, FALSE, 10, QS_ALLINPUT);
    }
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
    PumpMessages();  // events posted before the end
    run.windowsCreated = static_cast<int>(watch.Created().size());
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    run.exitCode = static_cast<int>(code);
    out.Reset();
    err.Reset();
    run.output = Decode(ReadBytes(outPath), CP_UTF8);
    run.error = Decode(ReadBytes(errPath), CP_UTF8);
    return run;
}

}  // namespace test_support
