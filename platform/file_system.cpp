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

bool ProbeFolderWritable(const std::wstring& folder, const std::wstring& fileName) {
    const std::wstring path = folder + L"\\" + fileName;
    // FILE_FLAG_OPEN_REPARSE_POINT: a link planted under the probe's name is never followed, so neither the
    // create nor the open below can reach a file elsewhere. The folder itself may be a link (Documents often is).
    constexpr DWORD kNoLink = FILE_FLAG_OPEN_REPARSE_POINT;
    // CREATE_NEW: the probe owns the file only when it made it. FILE_FLAG_DELETE_ON_CLOSE: closing the handle
    // removes the very file made here; no name is looked up again, so a folder swapped for a link in the
    // meantime cannot turn the clean-up against another file.
    UniqueHandle created(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | kNoLink, nullptr));
    if (created) return true;
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
    // Someone's own file of that name, or a link: writable when it opens for writing, the link itself and not
    // what it points to. OPEN_EXISTING neither truncates it nor, with nothing written, changes its time stamps.
    UniqueHandle existing(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | kNoLink, nullptr));
    return static_cast<bool>(existing);
}

}  // namespace platform
