#pragma once
// The program's command line: which action the arguments ask for, what makes a command line bad, the usage
// text, and the bytes of an output file. Pure: no <windows.h>.
#include <string>
#include <string_view>
#include <vector>

namespace command_line {

// The process's exit code in each outcome.
inline constexpr int kExitWritten = 0;         // FILE written, or the usage shown on request
inline constexpr int kExitNotWritten = 1;      // FILE could not be written, or INIFILE could not be read
inline constexpr int kExitBadCommandLine = 2;  // unknown switch, missing or extra argument, FILE named *.ini

enum class Action {
    Window,   // no arguments: the diagnosis window, as a start from a shortcut
    Viewer,   // one argument, no switch (a file dropped on the program): the window, then the viewer with it
    Report,   // /report FILE [/noprobe] [/noenviron] [/nodotnet] [/json]
    IniDump,  // /ini INIFILE FILE [/json]
    Usage,    // /?, /help, -h, --help
    Bad,      // anything else; `problem` says what is wrong
};

struct Command {
    Action action = Action::Window;
    std::wstring outputFile;  // FILE of /report and /ini
    std::wstring iniFile;     // INIFILE of /ini, or the file of Viewer, as typed
    bool probe = true;        // "Read\Write test"
    bool environment = true;  // "Environ params"
    bool dotNet = true;       // ".NET Versions"
    bool json = false;        // FILE holds one JSON document instead of the text
    std::wstring problem;     // one line, for Action::Bad
};

// The program's arguments, without its own name. Switches are case-insensitive and start with '/' or '-'
// ("--help" too). An argument that is one of the switches is never taken as FILE or INIFILE: the value
// counts as missing. A FILE that names an INI file (".ini" in any letter case) makes the command line bad. A
// lone argument that is no switch and not empty is a file to open in the viewer; two or more without any switch
// are several files, and bad. An argument that is no switch, before /report or /ini, is bad, and said to be FILE
// (or INIFILE) typed before its switch.
Command ParseArguments(const std::vector<std::wstring>& arguments);

// The usage text, lines joined by CR LF, ending in CR LF.
std::wstring UsageText(std::wstring_view productName, std::wstring_view version);

// What an output FILE holds: a UTF-8 byte-order mark, the text in UTF-8, then CR LF. A lone surrogate, which
// UTF-8 cannot carry, becomes U+FFFD.
std::string FileBytes(std::wstring_view text);

}  // namespace command_line
