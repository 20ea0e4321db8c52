#pragma once
// The program started with arguments: writes the report or an INI dump to a file, or shows the usage, and
// returns the process's exit code. It creates no window, shows no message box (except the usage asked for
// from no console at all), leaves the clipboard and the application title alone.
#include <string>
#include <vector>

namespace command_line {

// arguments: the program's arguments without its own name; at least one.
int RunCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace command_line
