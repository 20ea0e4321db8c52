#include "diagnosis/dotnet.h"

namespace diagnosis {

std::wstring GetDotNetVersion() { return std::wstring(); }

}  // namespace diagnosis
