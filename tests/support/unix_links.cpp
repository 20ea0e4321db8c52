#include "tests/support/unix_links.h"

#include <windows.h>

#include "tests/support/message_pump.h"
#include "tests/support/processes.h"

namespace test_support {

namespace {

// The Unix path of a Windows path (whose last component need not exist), or "" outside Wine.
std::wstring UnixPathOf(const std::wstring& path) {
    using UnixNameFn = char*(CDECL*)(const wchar_t*);
    static const auto unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return std::wstring();
    char* name = unixName(path.c_str());
    if (!name) return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring result(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, result.data(), length);
    result.resize(result.size() - 1);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Starts a Unix program through Wine. Wine gives no handle to wait on: callers poll for the outcome. Its
// CreateProcessW succeeds for a Unix program without setting the process and thread handles, which are then
// whatever its stack held: they are let go unclosed, for closing them may close handles of this process (its
// message queue's, and later calls to the server fail).
bool StartUnixProgram(const std::wstring& commandLine) {
    ProcessOptions options;
    options.flags = CREATE_NO_WINDOW;
    StartedProcess started = StartProcess(commandLine, options);
    static_cast<void>(started.process.Release());
    static_cast<void>(started.thread.Release());
    return started.created;
}

}  // namespace

bool MakeUnixLink(const std::wstring& target, const std::wstring& link) {
    const std::wstring from = UnixPathOf(target);
    const std::wstring to = UnixPathOf(link);
    if (from.empty() || to.empty()) return false;
    if (!StartUnixProgram(L"/bin/ln -s \"" + from + L"\" \"" + to + L"\"")) return false;
    return WaitUntil([&] { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

bool RemoveTreeWithoutFollowingLinks(const std::wstring& path) {
    const std::wstring unixPath = UnixPathOf(path);
    if (unixPath.empty() || !StartUnixProgram(L"/bin/rm -rf \"" + unixPath + L"\"")) return false;
    return WaitUntil([&] { return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

}  // namespace test_support
