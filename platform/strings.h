#pragma once
// The one place where text crosses the system's ANSI code page (private-profile and short-path calls).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// UTF-16 to the ANSI code page with the default flags, i.e. what an -A API would make of the text
// (best fit, '?' for a character the code page lacks). Never fails; an unconvertible text gives "".
std::string ToAnsi(std::wstring_view text);

// UTF-16 to the ANSI code page, or nothing when a character has no exact form there (no best fit).
std::optional<std::string> ToAnsiExact(std::wstring_view text);

// ANSI code page to UTF-16. Never fails.
std::wstring FromAnsi(std::string_view text);

}  // namespace platform
