#include "platform/file_system.h"

#include <algorithm>

#include "platform/core/probe_rules.h"
#include "platform/core/text.h"
#include "platform/system_error.h"
#include "platform/unique.h"

namespace platform {

Outcome<std::wstring> FullPath(const std::wstring& file) {
    const DWORD needed = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return Outcome<std::wstring>::Fail(LastError());
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(file.c_str(), needed, full.data(), nullptr);
    if (length == 0) return Outcome<std::wstring>::Fail(LastError());
    // The current folder changed between the two calls: the path no longer fits.
    if (length >= needed) return Outcome<std::wstring>::Fail(ErrorCode::FromWin32(ERROR_INSUFFICIENT_BUFFER));
    full.resize(length);
    return Outcome<std::wstring>::Ok(std::move(full));
}

// Beyond MAX_PATH the plain form of a path is refused where long paths are not enabled; the "\\?\" form is
// taken as it is. GetFullPathNameW has already done the clean-up ("..", "/", repeated separators) that the
// "\\?\" form turns off. Shorter paths keep the plain form, so that they behave as everywhere else.
std::wstring LongPathForm(const std::wstring& full) {
    if (full.size() < MAX_PATH || StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool IsExistingFolder(const std::wstring& full) {
    const DWORD attributes = GetFileAttributesW(LongPathForm(full).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnlyFile(const std::wstring& full) {
    const DWORD attributes = GetFileAttributesW(LongPathForm(full).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

Outcome<void> WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return Outcome<void>::Fail(LastError());
        if (written == 0) return Outcome<void>::Fail(ErrorCode::FromWin32(ERROR_WRITE_FAULT));
        done += written;
    }
    return Outcome<void>::Ok();
}

Outcome<std::wstring> WindowsFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH + 1);
    if (length == 0) return Outcome<std::wstring>::Fail(LastError());
    if (length > MAX_PATH) return Outcome<std::wstring>::Fail(ErrorCode::FromWin32(ERROR_FILENAME_EXCED_RANGE));
    return Outcome<std::wstring>::Ok(std::wstring(folder, length));
}

Outcome<UniqueHandle> OpenForReading(const std::wstring& full) {
    UniqueHandle file(CreateFileW(LongPathForm(full).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Outcome<UniqueHandle>::Fail(LastError());
    return Outcome<UniqueHandle>::Ok(std::move(file));
}

namespace {

// The file system's identity of an open file: its volume and index, or, where the file system gives every file
// index 0 (some network shares), its final path, compared without regard to case.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    std::wstring finalPath;
};

Outcome<FileIdentity> IdentityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return Outcome<FileIdentity>::Fail(LastError());
    FileIdentity identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, L""};
    if (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0) return Outcome<FileIdentity>::Ok(std::move(identity));
    const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed == 0) return Outcome<FileIdentity>::Fail(LastError());
    identity.finalPath.assign(needed, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, identity.finalPath.data(), needed, FILE_NAME_NORMALIZED);
    if (length == 0) return Outcome<FileIdentity>::Fail(LastError());
    // The path grew between the two calls.
    if (length >= needed) return Outcome<FileIdentity>::Fail(ErrorCode::FromWin32(ERROR_INSUFFICIENT_BUFFER));
    identity.finalPath.resize(length);
    return Outcome<FileIdentity>::Ok(std::move(identity));
}

bool Same(const FileIdentity& a, const FileIdentity& b) {
    if (a.volume != b.volume || a.indexHigh != b.indexHigh || a.indexLow != b.indexLow) return false;
    if (a.finalPath.empty() && b.finalPath.empty()) return true;
    return CompareStringOrdinal(a.finalPath.c_str(), static_cast<int>(a.finalPath.size()), b.finalPath.c_str(),
                                static_cast<int>(b.finalPath.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool IsSameFile(HANDLE file, const std::wstring& full) {
    UniqueHandle other(CreateFileW(LongPathForm(full).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!other) return false;
    const Outcome<FileIdentity> first = IdentityOf(file);
    if (!first) return false;
    const Outcome<FileIdentity> second = IdentityOf(other.Get());
    return second && Same(*first.value, *second.value);
}

std::vector<std::wstring> FindPlainFiles(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    UniqueFind search(FindFirstFileW(pattern.c_str(), &data));
    if (!search) return names;
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        if ((data.dwFileAttributes & kNotPlain) == 0) names.emplace_back(data.cFileName);
    } while (FindNextFileW(search.Get(), &data));
    return names;
}

namespace {

// How long a probe waits for another probe's file of the same name (another process on a terminal server, a
// script beside the window) to go before it judges what is there. That file lives for an instant.
constexpr ULONGLONG kBusyBoundMs = 2000;
constexpr DWORD kBusyPauseMs = 15;

// FILE_FLAG_OPEN_REPARSE_POINT: a link planted under the probe's name is never followed, so no create or open
// below can reach a file elsewhere. The folder itself may be a link (Documents often is).
constexpr DWORD kNoLink = FILE_FLAG_OPEN_REPARSE_POINT;

// One attempt; true when it got its handle, which closes (and, for Create, deletes the file) at once.
bool Attempt(ProbeAttempt attempt, const std::wstring& path) {
    UniqueHandle handle;
    switch (attempt) {
        case ProbeAttempt::Create:
            // CREATE_NEW: the probe owns the file only when it made it. FILE_FLAG_DELETE_ON_CLOSE: closing the
            // handle removes the very file made here; no name is looked up again, so a folder swapped for a link
            // in the meantime cannot turn the clean-up against another file.
            handle.Reset(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | kNoLink, nullptr));
            break;
        case ProbeAttempt::OpenExisting:
            // Someone's own file of that name, or a link: writable when it opens for writing, the link itself and
            // not what it points to. OPEN_EXISTING neither truncates it nor, with nothing written, changes its
            // time stamps.
            handle.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | kNoLink, nullptr));
            break;
        case ProbeAttempt::CreateWithoutDelete:
            // A folder may let a user create files but not delete them, and asking for DELETE then fails the
            // create. The verdict is about creating; such a file could not have been deleted anyway, and with
            // nothing deleted by name there is nothing a link could redirect.
            handle.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | kNoLink, nullptr));
            break;
    }
    return static_cast<bool>(handle);
}

ProbeError LastProbeError() {
    switch (GetLastError()) {
        case ERROR_FILE_EXISTS:
            return ProbeError::FileExists;
        case ERROR_ACCESS_DENIED:
            return ProbeError::AccessDenied;
        case ERROR_SHARING_VIOLATION:
            return ProbeError::SharingViolation;
        case ERROR_FILE_NOT_FOUND:
            return ProbeError::FileNotFound;
        default:
            return ProbeError::Other;
    }
}

// What is at the name now. On Windows a file whose deletion is pending refuses a look at its attributes too.
NameState LookAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_READONLY) ? NameState::PresentReadOnly : NameState::Present;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NameState::Free : NameState::Unreadable;
}

}  // namespace

bool ProbeFolderWritable(const std::wstring& folder, const std::wstring& fileName) {
    const std::wstring path = folder + L"\\" + fileName;
    const ULONGLONG start = GetTickCount64();
    ProbeAttempt attempt = ProbeAttempt::Create;
    bool deniedBefore = false;
    for (;;) {
        if (Attempt(attempt, path)) return true;
        const ProbeError error = LastProbeError();
        const NameState name = LookAt(path);
        const ProbeNext next = AfterFailure(attempt, error, name, deniedBefore);
        deniedBefore = attempt == ProbeAttempt::Create && error == ProbeError::AccessDenied && name == NameState::Free;
        switch (next) {
            case ProbeNext::NotWritable:
                return false;
            case ProbeNext::OpenExisting:
                attempt = ProbeAttempt::OpenExisting;
                break;
            case ProbeNext::CreateWithoutDelete:
                attempt = ProbeAttempt::CreateWithoutDelete;
                break;
            case ProbeNext::Busy:
                // Past the bound, a file that stays locked is judged as any file that cannot be opened for writing.
                if (GetTickCount64() - start >= kBusyBoundMs) return false;
                Sleep(kBusyPauseMs);
                attempt = ProbeAttempt::Create;
                break;
        }
    }
}

}  // namespace platform
