#include "command_line/input_file.h"

#include "command_line/output_file.h"
#include "platform/strings.h"
#include "platform/unique.h"

namespace command_line {

namespace {

// The profile functions take a name without any separator or drive as a file of the Windows folder, anything
// else as the file functions do.
bool WhereTheProfileFunctionsLook(const std::wstring& iniFile, std::wstring* path) {
    const bool hasDrive = iniFile.size() > 1 && iniFile[1] == L':';
    const bool bare = iniFile.find_first_of(L"\\/") == std::wstring::npos && !hasDrive;
    if (!bare) return FullPath(iniFile, path);
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (length > MAX_PATH) SetLastError(ERROR_FILENAME_EXCED_RANGE);
    if (length == 0 || length > MAX_PATH) return false;
    std::wstring folder(windows, length);
    if (folder.back() != L'\\') folder += L'\\';
    return FullPath(folder + iniFile, path);
}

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
    std::wstring full;
    if (!FullPath(outputFile, &full)) return false;
    platform::UniqueHandle output(CreateFileW(ForTheFileFunctions(full).c_str(), 0,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FileIdentity ini;
    FileIdentity out;
    return output && IdentityOf(iniFile, &ini) && IdentityOf(output.Get(), &out) && Same(ini, out);
}

}  // namespace

IniFileOutcome CheckIniFile(const std::wstring& iniFile, const std::wstring& outputFile) {
    IniFileOutcome outcome;
    outcome.path = iniFile;
    if (!WhereTheProfileFunctionsLook(iniFile, &outcome.path)) {
        outcome.check = IniFileCheck::Unreadable;
        outcome.error = GetLastError();
        return outcome;
    }
    const std::wstring forFileFunctions = ForTheFileFunctions(outcome.path);
    const DWORD attributes = GetFileAttributesW(forFileFunctions.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        outcome.check = IniFileCheck::Folder;
        return outcome;
    }
    platform::UniqueHandle file(CreateFileW(forFileFunctions.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        outcome.check = IniFileCheck::Unreadable;
        outcome.error = GetLastError();
        return outcome;
    }
    if (IsSameFile(file.Get(), outputFile)) {
        outcome.check = IniFileCheck::SameAsOutput;
    } else if (outcome.path.size() >= MAX_PATH) {
        outcome.check = IniFileCheck::TooLong;
    } else if (!platform::ToAnsiExact(outcome.path)) {
        outcome.check = IniFileCheck::NotInCodePage;
    }
    return outcome;
}

}  // namespace command_line
