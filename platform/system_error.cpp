#include "platform/system_error.h"

#include <cwchar>

#include "platform/unique.h"

namespace platform {

ErrorCode LastError() { return ErrorCode::FromWin32(GetLastError()); }

std::wstring SystemReason(ErrorCode error) {
    // FormatMessage is asked for the Win32 code itself: the system's table is keyed by it, not by its HRESULT.
    const std::optional<uint32_t> win32 = error.Win32();
    const DWORD code = win32 ? *win32 : static_cast<DWORD>(error.Hresult());
    UniqueLocalString buffer;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.Put()), 0, nullptr);
    std::wstring reason = length && buffer ? std::wstring(buffer.Get(), length) : std::wstring();
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
        reason.pop_back();
    }
    if (!reason.empty()) return reason;
    if (win32) return L"error " + std::to_wstring(*win32);
    wchar_t hex[16];
    std::swprintf(hex, sizeof(hex) / sizeof(hex[0]), L"0x%08X", static_cast<unsigned>(code));
    return std::wstring(L"error ") + hex;
}

}  // namespace platform
