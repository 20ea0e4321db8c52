#pragma once
// The report's line end, the .NET section's included.

namespace diagnosis {

inline constexpr const wchar_t* kCrLf = L"\r\n";

}  // namespace diagnosis
