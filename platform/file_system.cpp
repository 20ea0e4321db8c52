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
    // CREATE_NEW: the probe owns the file only when it made it, so only then may it delete it.
    UniqueHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (created) {
        created.Reset();
        DeleteFileW(path.c_str());
        return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
    // Someone's own file of that name: writable when it opens for writing. OPEN_EXISTING neither truncates it
    // nor, with nothing written, changes its time stamps.
    UniqueHandle existing(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(existing);
}

}  // namespace platform
