#include "tests/support/files.h"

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

}  // namespace test_support
