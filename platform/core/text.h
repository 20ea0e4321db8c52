#pragma once
// Whether a text starts or ends with another: the path and name checks of the program's modules. Pure: no
// <windows.h>.
#include <string_view>

namespace platform {

inline bool StartsWith(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

inline bool EndsWith(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace platform
