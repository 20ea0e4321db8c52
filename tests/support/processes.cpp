#include "tests/support/processes.h"

namespace test_support {

std::wstring CommandLine(const std::wstring& program, const std::wstring& arguments) {
    return L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
}

StartedProcess StartProcess(const std::wstring& commandLine, const ProcessOptions& options) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const bool given = options.standardHandles == StandardHandles::These;
    if (options.standardHandles != StandardHandles::Default) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = given ? options.output : nullptr;
        startup.hStdError = given ? options.error : nullptr;
    }
    std::wstring desktop = options.desktop;
    if (!desktop.empty()) startup.lpDesktop = desktop.data();
    const BOOL inherit = given && (options.output || options.error);
    PROCESS_INFORMATION info{};
    std::wstring mutableLine = commandLine;
    void* environment = options.environment ? const_cast<wchar_t*>(options.environment->c_str()) : nullptr;
    StartedProcess started;
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, inherit,
                        (environment ? CREATE_UNICODE_ENVIRONMENT : 0) | options.flags, environment,
                        options.currentFolder.empty() ? nullptr : options.currentFolder.c_str(), &startup, &info)) {
        return started;
    }
    started.created = true;
    started.process.Reset(info.hProcess);
    started.thread.Reset(info.hThread);
    started.id = info.dwProcessId;
    return started;
}

int RunAndWait(const std::wstring& commandLine, const ProcessOptions& options) {
    ProcessOptions how = options;
    how.flags |= CREATE_NO_WINDOW;
    const StartedProcess child = StartProcess(commandLine, how);
    if (!child) return -1;
    if (WaitForSingleObject(child.process.Get(), static_cast<DWORD>(options.deadline.count())) != WAIT_OBJECT_0) {
        TerminateProcess(child.process.Get(), 1);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.process.Get(), &code);
    return static_cast<int>(code);
}

platform::UniqueHandle InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return platform::UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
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
