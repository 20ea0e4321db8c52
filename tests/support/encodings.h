#pragma once
// Conversions between UTF-16 and the byte encodings that files, streams and failure messages use.
#include <windows.h>

#include <string>

namespace test_support {

// Converts UTF-16 to UTF-8 for readable test failure messages.
std::string Utf8(const std::wstring& text);

// Decodes bytes of a code page (CP_UTF8, CP_ACP) to UTF-16.
std::wstring Decode(const std::string& bytes, UINT codePage);

}  // namespace test_support
