#include "tests/support/clipboard.h"

#include <cstring>

#include "tests/support/encodings.h"
#include "tests/support/message_pump.h"

namespace test_support {

std::wstring ClipboardText() {
    std::wstring text;
    // Another program may hold the clipboard open for a moment.
    WaitUntil(
        [&] {
            if (!OpenClipboard(nullptr)) return false;
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                    text = chars;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            return true;
        },
        std::chrono::seconds(1));
    return text;
}

DWORD SeedClipboard(const std::wstring& text, ClipboardSeed format) {
    if (!OpenClipboard(nullptr)) return 0;
    EmptyClipboard();
    const std::string html = "<b>" + Utf8(text) + "</b>";
    const void* bytes = format == ClipboardSeed::Text ? static_cast<const void*>(text.c_str()) : html.c_str();
    const size_t size = format == ClipboardSeed::Text ? (text.size() + 1) * sizeof(wchar_t) : html.size() + 1;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size)) {
        memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
        const UINT id = format == ClipboardSeed::Text ? CF_UNICODETEXT : RegisterClipboardFormatW(L"HTML Format");
        if (!SetClipboardData(id, memory)) GlobalFree(memory);
    }
    CloseClipboard();
    return GetClipboardSequenceNumber();
}

std::vector<UINT> ClipboardFormats() {
    std::vector<UINT> formats;
    if (!OpenClipboard(nullptr)) return formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    CloseClipboard();
    return formats;
}

}  // namespace test_support
