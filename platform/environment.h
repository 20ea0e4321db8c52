#pragma once
#include <string>
#include <vector>

namespace platform {

// The process environment as name=value entries, in the platform's order. The hidden per-drive
// entries ("=C:=C:\...") are not variables and are left out, as the C runtime's environ does.
std::vector<std::wstring> EnvironmentEntries();

// A variable's value, or "" when it is not set.
std::wstring EnvironmentValue(const std::wstring& name);

}  // namespace platform
