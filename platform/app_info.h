#pragma once
// The application object: the program-wide title of message boxes and the program's own folder.
#include <string>

namespace platform {

// The title every message box without a title of its own carries. Empty until the program sets its own.
const std::wstring& AppTitle();
void SetAppTitle(std::wstring title);

// The folder that holds the running executable, without a trailing backslash.
std::wstring ProgramFolder();

}  // namespace platform
