#pragma once
// The clipboard, read and seeded as another program would.
#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

// The clipboard's Unicode text ("" when none).
std::wstring ClipboardText();
// Empties the clipboard and puts the text there, as Unicode text or as a browser's "HTML Format" only. Returns
// the clipboard's sequence number after it, which then tells whether anyone changed the clipboard.
enum class ClipboardSeed { Text, Html };
DWORD SeedClipboard(const std::wstring& text, ClipboardSeed format = ClipboardSeed::Text);
std::vector<UINT> ClipboardFormats();

}  // namespace test_support
