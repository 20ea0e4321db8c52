#pragma once
#include <string>

namespace diagnosis {

// The .NET section text of the report, read from the registry of this machine.
std::wstring GetDotNetVersion();

}  // namespace diagnosis
