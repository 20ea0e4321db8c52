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
    platform::Outcome<std::wstring> folder = platform::WindowsFolder();
    if (!folder) return folder;
    if (folder.value->back() != L'\\') *folder.value += L'\\';
    return platform::FullPath(*folder.value + iniFile);
}

platform::Outcome<IniFileCheck> CheckIniFile(const std::wstring& path, const std::wstring& outputFile) {
    using Check = platform::Outcome<IniFileCheck>;
    if (platform::IsExistingFolder(path)) return Check::Ok(IniFileCheck::Folder);
    const platform::Outcome<platform::UniqueHandle> file = platform::OpenForReading(path);
    if (!file) return Check::Fail(file.error);
    // FILE as the output is written; a FILE whose full path cannot be made is some other file.
    const platform::Outcome<std::wstring> output = platform::FullPath(outputFile);
    if (output && platform::IsSameFile(file.value->Get(), *output.value)) return Check::Ok(IniFileCheck::SameAsOutput);
    if (path.size() >= MAX_PATH) return Check::Ok(IniFileCheck::TooLong);
    if (!platform::ToAnsiExact(path)) return Check::Ok(IniFileCheck::NotInCodePage);
    return Check::Ok(IniFileCheck::Readable);
}

}  // namespace command_line
