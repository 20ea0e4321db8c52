#pragma once
// UTF-16 to UTF-8, the encoding of every file and pipe the program writes. Pure: no <windows.h>.
#include <string>
#include <string_view>

namespace platform {

// UTF-16 to UTF-8, lone surrogates as U+FFFD; no byte-order mark.
std::string ToUtf8(std::wstring_view text);

}  // namespace platform
