#include "platform/system_error.h"

#include "platform/unique.h"

namespace platform {

std::wstring SystemReason(DWORD error) {
    UniqueLocalString buffer;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(buffer.Put()), 0, nullptr);
    std::wstring reason = length && buffer ? std::wstring(buffer.Get(), length) : std::wstring();
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
        reason.pop_back();
    }
    return reason.empty() ? L"error " + std::to_wstring(error) : reason;
}

}  // namespace platform
