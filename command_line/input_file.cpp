#include "command_line/input_file.h"

#include <windows.h>

#include "platform/file_system.h"
#include "platform/strings.h"
#include "platform/unique.h"

namespace command_line {

// The profile functions take a name without any separator or drive as a file of the Windows folder, anything
// else as the file functions do.
platform::Outcome<std::wstring> ProfileFilePath(const std::wstring& iniFile) {
    const bool hasDrive = iniFile.size() > 1 && iniFile[1] == L':';
    const bool bare = iniFile.find_first_of(L"\\/") == std::wstring::npos && !hasDrive;
    if (!bare) return platform::FullPath(iniFile);
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (length == 0) return platform::Outcome<std::wstring>::Fail(GetLastError());
    if (length > MAX_PATH) return platform::Outcome<std::wstring>::Fail(ERROR_FILENAME_EXCED_RANGE);
    std::wstring folder(windows, length);
    if (folder.back() != L'\\') folder += L'\\';
    return platform::FullPath(folder + iniFile);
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

bool IdentityOf(HANDLE file, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return false;
    *identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, L""};
    if (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0) return true;
    const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed == 0) return false;
    identity->finalPath.assign(needed, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, identity->finalPath.data(), needed, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= needed) return false;
    identity->finalPath.resize(length);
    return true;
}

bool Same(const FileIdentity& a, const FileIdentity& b) {
    if (a.volume != b.volume || a.indexHigh != b.indexHigh || a.indexLow != b.indexLow) return false;
    if (a.finalPath.empty() && b.finalPath.empty()) return true;
    return CompareStringOrdinal(a.finalPath.c_str(), static_cast<int>(a.finalPath.size()), b.finalPath.c_str(),
                                static_cast<int>(b.finalPath.size()), TRUE) == CSTR_EQUAL;
}

// Whether FILE, as the output is written, is the file already open as INIFILE. A FILE that is not there, or
// cannot even be looked at, is some other file.
bool IsSameFile(HANDLE iniFile, const std::wstring& outputFile) {
    const platform::Outcome<std::wstring> full = platform::FullPath(outputFile);
    if (!full) return false;
    platform::UniqueHandle output(CreateFileW(platform::LongPathForm(*full.value).c_str(), 0,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FileIdentity ini;
    FileIdentity out;
    return output && IdentityOf(iniFile, &ini) && IdentityOf(output.Get(), &out) && Same(ini, out);
}

}  // namespace

platform::Outcome<IniFileCheck> CheckIniFile(const std::wstring& path, const std::wstring& outputFile) {
    using Check = platform::Outcome<IniFileCheck>;
    if (platform::IsExistingFolder(path)) return Check::Ok(IniFileCheck::Folder);
    platform::UniqueHandle file(CreateFileW(platform::LongPathForm(path).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Check::Fail(GetLastError());
    if (IsSameFile(file.Get(), outputFile)) return Check::Ok(IniFileCheck::SameAsOutput);
    if (path.size() >= MAX_PATH) return Check::Ok(IniFileCheck::TooLong);
    if (!platform::ToAnsiExact(path)) return Check::Ok(IniFileCheck::NotInCodePage);
    return Check::Ok(IniFileCheck::Readable);
}

}  // namespace command_line
