#pragma once
// Checks on INIFILE before /ini writes anything: the command line refuses what the viewer would show as an empty
// dump, and a FILE that would replace INIFILE itself.
#include <windows.h>

#include <string>

namespace command_line {

enum class IniFileCheck {
    Readable,
    Unreadable,  // missing, no access, or another reason the system gives
    Folder,
    NotInCodePage,  // the profile functions read through the ANSI code page, which cannot hold the path
    TooLong,        // the profile functions take no path of MAX_PATH characters or more
    SameAsOutput,   // FILE is INIFILE itself
};

struct IniFileOutcome {
    IniFileCheck check = IniFileCheck::Readable;
    DWORD error = ERROR_SUCCESS;  // for Unreadable: the system's code
    std::wstring path;            // INIFILE as the profile functions find it
};

// Where the profile functions look for INIFILE as typed (a bare name means the Windows folder), whether they can
// read it, and whether FILE names the same file, by the file system's identity of the two, not by their texts.
[[nodiscard]] IniFileOutcome CheckIniFile(const std::wstring& iniFile, const std::wstring& outputFile);

}  // namespace command_line
