#pragma once
// Splits a report or dump text at its CR LF line ends. Header-only and free of <windows.h>, so the
// native tests use it too.
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) return lines;
        start = end + 2;
    }
}

}  // namespace test_support
