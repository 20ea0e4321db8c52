#pragma once
// The shell and COM functions that folder resolution and dropped files need, loaded at their first use from the
// system folder only (platform/system_library.h): the program's start needs neither shell32 nor ole32, and
// loading them is a noticeable share of its start-up time.
// Each behaves as the calls it stands for; what it does when the library or function cannot be loaded is said
// beside it.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "platform/core/outcome.h"
#include "platform/unique.h"

namespace platform {

// A drop (WM_DROPFILES's HDROP), released with DragFinish loaded as above (kept when shell32 cannot be loaded).
struct DropTraits {
    using Type = HDROP;
    static HDROP Empty() { return nullptr; }
    static bool IsValid(HDROP d) { return d != nullptr; }
    static void Close(HDROP d);
};
using UniqueDrop = Unique<DropTraits>;

// The first file of a drop (WM_DROPFILES), then the drop released (DragFinish), also when the reading fails. ""
// when it holds no file or the shell cannot be loaded.
std::wstring TakeFirstDroppedFile(HDROP drop);

// A string the shell allocated (SHGetKnownFolderPath's path), freed with CoTaskMemFree loaded as above (kept
// when ole32 cannot be loaded).
struct CoTaskMemStringTraits {
    using Type = PWSTR;
    static PWSTR Empty() { return nullptr; }
    static bool IsValid(PWSTR p) { return p != nullptr; }
    static void Close(PWSTR p);
};
using UniqueCoTaskMemString = Unique<CoTaskMemStringTraits>;

// The current user's path of the known folder whose GUID is given as text ("{...}"), through CLSIDFromString and
// SHGetKnownFolderPath with no flags (a missing folder is not created). Fails with the HRESULT of the call that
// failed; a path the shell gives as empty fails with HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND).
[[nodiscard]] Outcome<std::wstring> KnownFolderPath(const wchar_t* guidText);

// InitCommonControlsEx with ICC_STANDARD_CLASSES, from the comctl32 that the manifest selects (version 6): only
// the window needs the common controls, so a start with arguments never loads them. False when it failed.
[[nodiscard]] bool InitializeCommonControls();

}  // namespace platform
