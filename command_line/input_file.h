#pragma once
// Checks on INIFILE before /ini writes anything: the command line refuses a file that cannot be opened for
// reading, a path the profile functions cannot read, and a FILE that would replace INIFILE itself.
#include <string>

#include "platform/core/outcome.h"

namespace command_line {

enum class IniFileCheck {
    Readable,
    Folder,
    NotInCodePage,  // the profile functions read through the ANSI code page, which cannot hold the path
    TooLong,        // the profile functions take no path of MAX_PATH characters or more
    SameAsOutput,   // FILE is INIFILE itself
};

// The full path where the profile functions look for INIFILE as typed: a name without any separator or drive
// is a file of the Windows folder. Fails with the system's code.
[[nodiscard]] platform::Outcome<std::wstring> ProfileFilePath(const std::wstring& iniFile);

// Whether the profile functions can read the file at `path` (as ProfileFilePath gives it), and whether FILE names
// the same file, by the file system's identity of the two, not by their texts. Fails with the system's code
// when the file cannot be opened (missing, no access, or another reason the system gives).
[[nodiscard]] platform::Outcome<IniFileCheck> CheckIniFile(const std::wstring& path, const std::wstring& outputFile);

}  // namespace command_line
