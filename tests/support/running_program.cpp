#include "tests/support/running_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "diagnosis/diagnosis_ids.h"
#include "tests/support/test_support.h"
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

platform::UniqueHandle InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return platform::UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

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

RunningProgram::RunningProgram(const std::wstring& exePath, const std::wstring* environmentBlock,
                               const std::wstring& arguments) {
    ProcessStart start;
    start.environment = environmentBlock;
    start.flags = CREATE_SUSPENDED;
    const std::wstring commandLine = L"\"" + exePath + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    StartedProcess child = StartProcess(exePath, commandLine, start);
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

CommandLineRun RunCommandLine(const CommandLineStart& start) {
    TempFolder streams(L"streams");
    const std::wstring outPath = streams.Child(L"out.txt");
    const std::wstring errPath = streams.Child(L"err.txt");
    platform::UniqueHandle out = InheritableFile(outPath);
    platform::UniqueHandle err = InheritableFile(errPath);

    ProcessStart how;
    how.environment = start.environment;
    how.currentFolder = start.currentFolder;
    how.flags = CREATE_SUSPENDED | (start.windowsConsoleRules ? DETACHED_PROCESS : 0);
    how.standardHandles = true;
    how.desktop = start.desktop;
    if (start.standardHandles) {
        how.output = out.Get();
        how.error = err.Get();
    }
    CommandLineRun run;
    const std::wstring program = ProgramPath();
    const StartedProcess child = StartProcess(program, L"\"" + program + L"\" " + start.arguments, how);
    if (!child) return run;
    const HANDLE process = child.process.Get();
    WindowCreationWatch watch(child.id);
    EXPECT_TRUE(watch.Watching());
    ResumeThread(child.thread.Get());
    const auto deadline = std::chrono::steady_clock::now() + start.deadline;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && std::chrono::steady_clock::now() < deadline) {
        run.topLevelWindowsSeen += TopLevelWindowsOfProcess(child.id, nullptr, false).size();
        if (start.whileRunning) start.whileRunning(child.id);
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

std::wstring MakeEnvironmentBlock(const std::wstring* entries, size_t count) {
    std::wstring block;
    for (size_t i = 0; i < count; ++i) {
        block += entries[i];
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

}  // namespace test_support
