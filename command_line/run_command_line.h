#pragma once
// The program started with switches: writes the report or an INI dump to a file, or shows the usage, and
// returns the process's exit code. It creates no window and shows no message box, except the usage or a bad
// command line's message when there is no console and no redirection, and a person can see the box. It
// leaves the clipboard and the application title alone.
#include "command_line/core/command_line.h"

namespace command_line {

// command: the program's parsed arguments; neither the window's start (no arguments) nor a lone file to view,
// which the window opens itself.
int RunCommandLine(const Command& command);

}  // namespace command_line
