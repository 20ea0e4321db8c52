#include "platform/strings.h"

#include <windows.h>

#include <climits>

namespace platform {

namespace {

std::optional<std::string> WideToAnsi(std::wstring_view text, DWORD flags, bool rejectDefaultChars) {
    if (text.empty()) return std::string();
    if (text.size() > INT_MAX) return std::nullopt;
    const int wideLength = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = rejectDefaultChars ? &usedDefault : nullptr;
    const int needed = WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, nullptr, 0, nullptr, usedDefaultOut);
    if (needed <= 0) return std::nullopt;
    std::string result(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, flags, text.data(), wideLength, result.data(), needed, nullptr, usedDefaultOut);
    if (rejectDefaultChars && usedDefault) return std::nullopt;
    return result;
}

}  // namespace

std::string ToAnsi(std::wstring_view text) { return WideToAnsi(text, 0, false).value_or(std::string()); }

std::optional<std::string> ToAnsiExact(std::wstring_view text) {
    // With UTF-8 as the ANSI code page ("Beta: Use Unicode UTF-8" in Windows 10 and later) every character has
    // a form, and the call refuses both the no-best-fit flag and the used-default out-parameter.
    if (GetACP() == CP_UTF8) return WideToAnsi(text, WC_ERR_INVALID_CHARS, false);
    // WC_NO_BEST_FIT_CHARS: 'ø' must not quietly become 'o' in a code page that lacks it.
    return WideToAnsi(text, WC_NO_BEST_FIT_CHARS, true);
}

std::wstring FromAnsi(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (needed <= 0) return std::wstring();
    std::wstring result(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), needed);
    return result;
}

}  // namespace platform
