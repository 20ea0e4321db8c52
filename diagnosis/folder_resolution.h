#pragma once
// Known folders and 8.3 short forms. Every failure ends in an empty text.
#include <cstdint>
#include <string>

namespace diagnosis {

// The known folder's full path for the current user as the shell reports it; "" when it cannot be resolved.
std::wstring KnownFolder(int32_t penKnownFolder);

// The 8.3 short form of a path through GetShortPathNameA with a 67-character buffer; "" when the platform
// gives none, when a character has no form in the ANSI code page, or when the short form does not fit.
std::wstring GetShortName(const std::wstring& sFile);

}  // namespace diagnosis
