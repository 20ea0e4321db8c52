#pragma once
#include <string>

#include "diagnosis/core/dotnet_section.h"

namespace diagnosis {

// The .NET section text of the report, read afresh from this machine's registry (32-bit view) on every
// call. Never fails: a value that cannot be read shows as its value path.
std::wstring GetDotNetVersion();

// The section's 20 values as read afresh from this machine's registry, with the same reads in the same order.
DotNetFacts ReadDotNetFacts();

// The list of installed .NET Framework 4 updates, read afresh; "" when none.
std::wstring GetDotNetSP();

}  // namespace diagnosis
