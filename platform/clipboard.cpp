#include "platform/clipboard.h"

#include <cwchar>

#include "platform/unique.h"

namespace platform {

namespace {

class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) {
        // OpenClipboard fails while another program has it open; that holder usually lets go within ms.
        for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(25);
        }
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

UniqueHglobal CopyToGlobal(const std::wstring& text) {
    UniqueHglobal memory(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)));
    if (!memory) return memory;
    auto* destination = static_cast<wchar_t*>(GlobalLock(memory.Get()));
    if (!destination) return UniqueHglobal();
    std::wmemcpy(destination, text.data(), text.size());
    destination[text.size()] = L'\0';
    GlobalUnlock(memory.Get());
    return memory;
}

}  // namespace

bool PlaceTextOnClipboard(HWND owner, const std::wstring& text) {
    UniqueHglobal memory = CopyToGlobal(text);
    if (!memory) return false;
    ClipboardSession clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get())) return false;
    memory.Release();  // the clipboard owns the memory now
    return true;
}

}  // namespace platform
