#pragma once
// What a person is told of a failure's system code.
#include <windows.h>

#include <string>

namespace platform {

// The system's own text for a Win32 error code, without its final line end; the number when there is none.
std::wstring SystemReason(DWORD error);

}  // namespace platform
