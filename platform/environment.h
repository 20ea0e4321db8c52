#pragma once
#include <string>
#include <vector>

namespace platform {

// The process environment as name=value entries, in the platform's order, none left out: the per-drive
// entries that cmd.exe keeps ("=C:=C:\...") are listed as they stand.
std::vector<std::wstring> EnvironmentEntries();

// A variable's value, or "" when it is not set.
std::wstring EnvironmentValue(const std::wstring& name);

}  // namespace platform
