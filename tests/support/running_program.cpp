#include "tests/support/running_program.h"

#include "diagnosis/diagnosis_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/window_driver.h"

namespace test_support {

RunningProgram::RunningProgram(const std::wstring& exePath, const std::wstring* environmentBlock) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + exePath + L"\"";
    void* environment = environmentBlock ? const_cast<wchar_t*>(environmentBlock->c_str()) : nullptr;
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        environment, nullptr, &startup, &info)) {
        return;
    }
    process_.Reset(info.hProcess);
    CloseHandle(info.hThread);
    processId_ = info.dwProcessId;
    WaitForInputIdle(info.hProcess, 20000);
}

RunningProgram::~RunningProgram() {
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

HWND RunningProgram::WaitForDialog(const std::wstring& title, HWND except, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND box : TopLevelWindowsOfProcess(processId_, L"#32770")) {
                if (box != except && (title.empty() || ControlText(box) == title)) found = box;
            }
            return found != nullptr;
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
