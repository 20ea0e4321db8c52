#pragma once
// The shell and COM functions that folder resolution needs, loaded at their first use: the program's start
// needs neither shell32 nor ole32, and loading them is a noticeable share of its start-up time.
// Each behaves as the function it stands for; when the library or function cannot be loaded it fails
// with E_FAIL (or does nothing, for the release).
#include <windows.h>
#include <shlobj.h>

namespace platform {

HRESULT ClsidFromString(const wchar_t* text, CLSID* clsid);                               // CLSIDFromString
HRESULT GetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path);  // SHGetKnownFolderPath
void FreeCoTaskMemory(void* memory);                                                      // CoTaskMemFree

// InitCommonControlsEx with ICC_STANDARD_CLASSES, from the comctl32 that the manifest selects (version 6): only
// the window needs the common controls, so a start with arguments never loads them. False when it failed.
bool InitializeCommonControls();

}  // namespace platform
