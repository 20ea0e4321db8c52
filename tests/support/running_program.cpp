#include "tests/support/running_program.h"

#include <algorithm>

#include "diagnosis/diagnosis_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/window_driver.h"

namespace test_support {

namespace {

// Out-of-context WinEvent callbacks carry no context pointer: the programs whose hooks this thread set.
thread_local std::vector<std::pair<HWINEVENTHOOK, RunningProgram*>> hookedPrograms;

void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD) {
    if (objectId != OBJID_WINDOW || childId != CHILDID_SELF || !hwnd) return;
    for (const auto& [hooked, program] : hookedPrograms) {
        if (hooked == hook) program->OnCreated(hwnd);
    }
}

}  // namespace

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
    createdHook_.hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnWinEvent, processId_, 0,
                                        WINEVENT_OUTOFCONTEXT);
    if (createdHook_.hook) hookedPrograms.emplace_back(createdHook_.hook, this);
    ResumeThread(child.thread.Get());
    WaitForInputIdle(process_.Get(), 20000);
}

RunningProgram::~RunningProgram() {
    hookedPrograms.erase(std::remove_if(hookedPrograms.begin(), hookedPrograms.end(),
                                        [this](const auto& entry) { return entry.second == this; }),
                         hookedPrograms.end());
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
            // In creation order; a window is judged once it is shown, when its caption is final.
            while (!created_.empty()) {
                HWND window = created_.front();
                if (!IsWindow(window) || GetAncestor(window, GA_ROOT) != window || ClassNameOf(window) != L"#32770") {
                    created_.pop_front();
                    continue;
                }
                if (!IsWindowVisible(window)) return false;
                created_.pop_front();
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
