#include "platform/file_system.h"

#include <windows.h>

#include "platform/unique.h"

namespace platform {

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

enum class Probe { Writable, NotWritable, Busy };

// How long a probe waits for another probe's file of the same name (another process on a terminal server, a
// script beside the window) to go before it judges what is there. That file lives for an instant.
constexpr ULONGLONG kBusyBoundMs = 2000;
constexpr DWORD kBusyPauseMs = 15;

// FILE_FLAG_OPEN_REPARSE_POINT: a link planted under the probe's name is never followed, so no create or open
// below can reach a file elsewhere. The folder itself may be a link (Documents often is).
constexpr DWORD kNoLink = FILE_FLAG_OPEN_REPARSE_POINT;

// Whether no file of that name is there. A file whose deletion is pending answers ERROR_ACCESS_DENIED on
// Windows, and counts as there.
bool NameIsFree(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A folder may let a user create files but not delete them, and asking for DELETE then fails the create. The
// verdict is about creating, so try once more without it; such a file could not have been deleted anyway, and
// with nothing deleted by name there is nothing a link could redirect.
Probe CreateWithoutDeleteRight(const std::wstring& path) {
    UniqueHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | kNoLink, nullptr));
    if (created) return Probe::Writable;
    return GetLastError() == ERROR_FILE_EXISTS ? Probe::Busy : Probe::NotWritable;
}

// Someone's own file of that name, or a link: writable when it opens for writing, the link itself and not what
// it points to. OPEN_EXISTING neither truncates it nor, with nothing written, changes its time stamps.
Probe OpenExisting(const std::wstring& path) {
    UniqueHandle existing(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | kNoLink, nullptr));
    if (existing) return Probe::Writable;
    switch (GetLastError()) {
        case ERROR_SHARING_VIOLATION:  // held without sharing: another probe's file, or a locked one
        case ERROR_FILE_NOT_FOUND:     // gone since the create saw it
            return Probe::Busy;
        case ERROR_ACCESS_DENIED:
            // Read-only or not ours when it is really there; gone, or its deletion pending, when it is not.
            return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? Probe::Busy : Probe::NotWritable;
        default:
            return Probe::NotWritable;
    }
}

Probe TryProbe(const std::wstring& path) {
    // CREATE_NEW: the probe owns the file only when it made it. FILE_FLAG_DELETE_ON_CLOSE: closing the handle
    // removes the very file made here; no name is looked up again, so a folder swapped for a link in the
    // meantime cannot turn the clean-up against another file.
    UniqueHandle created(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | kNoLink, nullptr));
    if (created) return Probe::Writable;
    switch (GetLastError()) {
        case ERROR_FILE_EXISTS:
            return OpenExisting(path);
        case ERROR_SHARING_VIOLATION:
            return Probe::Busy;
        case ERROR_ACCESS_DENIED:
            // Only with no file of that name there is this about the delete right: a file whose deletion is
            // pending answers the same, and the fallback would then leave a file of its own behind.
            return NameIsFree(path) ? CreateWithoutDeleteRight(path) : OpenExisting(path);
        default:
            return Probe::NotWritable;
    }
}

}  // namespace

bool ProbeFolderWritable(const std::wstring& folder, const std::wstring& fileName) {
    const std::wstring path = folder + L"\\" + fileName;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const Probe probe = TryProbe(path);
        if (probe != Probe::Busy) return probe == Probe::Writable;
        // Past the bound, a file that stays locked is judged as any file that cannot be opened for writing.
        if (GetTickCount64() - start >= kBusyBoundMs) return false;
        Sleep(kBusyPauseMs);
    }
}

}  // namespace platform
