#include "platform/app_info.h"

#include <windows.h>

#include <vector>

namespace platform {

namespace {
std::wstring& TitleStorage() {
    static std::wstring title;
    return title;
}
}  // namespace

const std::wstring& AppTitle() { return TitleStorage(); }
void SetAppTitle(std::wstring title) { TitleStorage() = std::move(title); }

std::wstring ProgramFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        // A full buffer means the path may have been cut: grow and ask again.
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            const size_t slash = path.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
