#pragma once
#include <windows.h>

#include <string>

namespace platform {

// Empties the clipboard and puts the text on it as Unicode text. Retries for a short while when another
// program holds the clipboard. Returns true only when the text is on the clipboard.
[[nodiscard]] bool PlaceTextOnClipboard(HWND owner, const std::wstring& text);

}  // namespace platform
