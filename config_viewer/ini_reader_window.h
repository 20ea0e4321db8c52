#pragma once
#include <windows.h>

namespace config_viewer {

// Shows the configuration viewer modally; returns when the user closes it.
void ShowFIniReader(HWND owner);

}  // namespace config_viewer
