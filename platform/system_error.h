#pragma once
// A failure's system code: taken from the calling thread, and told to a person.
#include <windows.h>

#include <string>

#include "platform/core/outcome.h"

namespace platform {

// GetLastError's code, as the code of a failure.
ErrorCode LastError();

// The system's own text for the code, without its final line end: for a Win32 error code, the text of that code.
// When the system has none, "error N" with N the Win32 code, or the HRESULT in hex for any other code.
std::wstring SystemReason(ErrorCode error);

}  // namespace platform
