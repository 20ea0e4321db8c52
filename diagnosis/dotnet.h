#pragma once
#include <string>

#include "diagnosis/core/dotnet_section.h"

namespace diagnosis {

// The .NET section's 20 values as read afresh from this machine's registry (32-bit view) on every call, in the
// section's order; DotNetSectionText makes the section's text of them. Never fails.
DotNetFacts ReadDotNetFacts();

}  // namespace diagnosis
