#include "command_line/input_file.h"

#include "command_line/output_file.h"
#include "platform/unique.h"

namespace command_line {

namespace {

// The profile functions take a name without any separator as a file of the Windows folder, anything else
// relative to the current folder.
bool WhereTheProfileFunctionsLook(const std::wstring& iniFile, std::wstring* path) {
    if (iniFile.find_first_of(L"\\/") != std::wstring::npos) return FullPath(iniFile, path);
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return false;
    std::wstring folder(windows, length);
    if (folder.back() != L'\\') folder += L'\\';
    return FullPath(folder + iniFile, path);
}

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
    }
};

bool IdentityOf(HANDLE file, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return false;
    *identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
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
    return output && IdentityOf(iniFile, &ini) && IdentityOf(output.Get(), &out) && ini == out;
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
    if (IsSameFile(file.Get(), outputFile)) outcome.check = IniFileCheck::SameAsOutput;
    return outcome;
}

}  // namespace command_line
