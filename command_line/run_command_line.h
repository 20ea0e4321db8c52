#pragma once
// The program started with switches: writes the report or an INI dump to a file, or shows the usage, and
// returns the process's exit code. It creates no window and shows no message box, except the usage or a bad
// command line's message when there is no console and no redirection, and a person can see the box. It
// leaves the clipboard and the application title alone.
#include <string>
#include <vector>

namespace command_line {

// arguments: the program's arguments without its own name; at least one, and not a lone file to view
// (Action::Viewer), which opens the window.
int RunCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace command_line
