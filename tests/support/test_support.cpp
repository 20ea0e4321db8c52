#include "tests/support/test_support.h"

#include <shlobj.h>

#include "platform/unique.h"

namespace test_support {

TempFolder::TempFolder(const std::wstring& hint) {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    static unsigned counter = 0;
    for (;;) {
        path_ = std::wstring(base) + L"velkar-" + hint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data{};
    platform::UniqueFind search(FindFirstFileW((path + L"\\*").c_str(), &data));
    if (search) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search.Get(), &data));
    }
    search.Reset();
    RemoveDirectoryW(path.c_str());
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    platform::UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string ReadBytes(const std::wstring& path) {
    platform::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    if (!file) return std::string();
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

FILETIME LastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWriteTime(const std::wstring& path, const FILETIME& time) {
    platform::UniqueHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    if (file) SetFileTime(file.Get(), nullptr, nullptr, &time);
}

namespace {

void SetWriteTimeFromNow(const std::wstring& path, unsigned long long before100ns) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER stamp{};
    stamp.LowPart = now.dwLowDateTime;
    stamp.HighPart = now.dwHighDateTime;
    stamp.QuadPart -= before100ns;
    SetLastWriteTime(path, FILETIME{stamp.LowPart, stamp.HighPart});
}

}  // namespace

void AgeFile(const std::wstring& path) { SetWriteTimeFromNow(path, 36000000000ULL); }  // an hour, in 100 ns
void TouchFile(const std::wstring& path) { SetWriteTimeFromNow(path, 0); }

StartedProcess StartProcess(const std::wstring& exePath, const std::wstring& commandLine, const ProcessStart& start) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (start.standardHandles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = start.output;
        startup.hStdError = start.error;
    }
    std::wstring desktop = start.desktop;
    if (!desktop.empty()) startup.lpDesktop = desktop.data();
    const BOOL inherit = start.standardHandles && (start.output || start.error);
    PROCESS_INFORMATION info{};
    std::wstring mutableLine = commandLine;
    void* environment = start.environment ? const_cast<wchar_t*>(start.environment->c_str()) : nullptr;
    StartedProcess started;
    if (!CreateProcessW(exePath.empty() ? nullptr : exePath.c_str(), mutableLine.data(), nullptr, nullptr, inherit,
                        (environment ? CREATE_UNICODE_ENVIRONMENT : 0) | start.flags, environment,
                        start.currentFolder.empty() ? nullptr : start.currentFolder.c_str(), &startup, &info)) {
        return started;
    }
    started.created = true;
    started.process.Reset(info.hProcess);
    started.thread.Reset(info.hThread);
    started.id = info.dwProcessId;
    return started;
}

int RunAndWait(const std::wstring& commandLine, const std::wstring* environmentBlock, DWORD timeoutMs) {
    ProcessStart start;
    start.environment = environmentBlock;
    start.flags = CREATE_NO_WINDOW;
    const StartedProcess child = StartProcess(L"", commandLine, start);
    if (!child) return -1;
    if (WaitForSingleObject(child.process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(child.process.Get(), 1);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.process.Get(), &code);
    return static_cast<int>(code);
}

bool Reg(const std::wstring& arguments) { return RunAndWait(L"reg.exe " + arguments) == 0; }

std::wstring ControlText(HWND control) {
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

namespace {

void PumpThroughDialog(HWND dialog) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

bool PumpDialogMessagesUntil(HWND dialog, const std::function<bool()>& predicate, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        PumpThroughDialog(dialog);
        if (predicate()) break;
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // What the handled message posted in turn (a second box, a focus change) is part of its effect.
    PumpThroughDialog(dialog);
    return predicate();
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        PumpMessages();
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void TypeChars(HWND control, const std::wstring& text) {
    for (wchar_t c : text) SendMessageW(control, WM_CHAR, c, 1);
}

std::wstring ClipboardText() {
    std::wstring text;
    // Another program may hold the clipboard open for a moment.
    WaitUntil(
        [&] {
            if (!OpenClipboard(nullptr)) return false;
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                    text = chars;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            return true;
        },
        std::chrono::seconds(1));
    return text;
}

DWORD SeedClipboard(const std::wstring& text, ClipboardSeed format) {
    if (!OpenClipboard(nullptr)) return 0;
    EmptyClipboard();
    const std::string html = "<b>" + Utf8(text) + "</b>";
    const void* bytes = format == ClipboardSeed::Text ? static_cast<const void*>(text.c_str()) : html.c_str();
    const size_t size = format == ClipboardSeed::Text ? (text.size() + 1) * sizeof(wchar_t) : html.size() + 1;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size)) {
        memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
        const UINT id = format == ClipboardSeed::Text ? CF_UNICODETEXT : RegisterClipboardFormatW(L"HTML Format");
        if (!SetClipboardData(id, memory)) GlobalFree(memory);
    }
    CloseClipboard();
    return GetClipboardSequenceNumber();
}

std::vector<UINT> ClipboardFormats() {
    std::vector<UINT> formats;
    if (!OpenClipboard(nullptr)) return formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    CloseClipboard();
    return formats;
}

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

// Starts a Unix program through Wine. Wine gives no handle to wait on: callers poll for the outcome.
bool StartUnixProgram(const std::wstring& commandLine) {
    ProcessStart start;
    start.flags = CREATE_NO_WINDOW;
    return StartProcess(L"", commandLine, start).created;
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

ProductFolders::ProductFolders(size_t count) {
    for (const GUID& id : {FOLDERID_PublicDocuments, FOLDERID_RoamingAppData, FOLDERID_Documents}) {
        wchar_t* base = nullptr;
        const bool resolved = SHGetKnownFolderPath(id, 0, nullptr, &base) == S_OK;
        const std::wstring root = resolved ? base : L"";
        CoTaskMemFree(base);
        paths_.push_back(resolved ? root + L"\\Tolvek\\TolvekV\u00F8rk" : L"");
        if (!resolved || paths_.size() > count) continue;
        for (const std::wstring& level : {root + L"\\Tolvek", paths_.back()}) {
            if (CreateDirectoryW(level.c_str(), nullptr)) made_.push_back(level);
        }
    }
}

ProductFolders::~ProductFolders() {
    for (auto level = made_.rbegin(); level != made_.rend(); ++level) RemoveTree(*level);
}

std::wstring ThisProgramPath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

std::wstring BesideThisProgram(const std::wstring& name) {
    const std::wstring self = ThisProgramPath();
    return self.substr(0, self.find_last_of(L'\\') + 1) + name;
}

std::wstring ProgramPath() { return BesideThisProgram(L"VelkarDiag.exe"); }

std::wstring ShortPathOf(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

TestFile::TestFile(std::wstring path, const std::string& bytes, DWORD attributes) : path_(std::move(path)) {
    WriteBytes(path_, bytes);
    SetFileAttributesW(path_.c_str(), attributes);
}

TestFile::~TestFile() {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path_.c_str());
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), needed, nullptr,
                        nullptr);
    return result;
}

std::wstring Decode(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return std::wstring();
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

}  // namespace test_support
