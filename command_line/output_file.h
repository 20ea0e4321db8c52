#pragma once
// Writing an output file so that it is never seen half-written: the new content goes to a temporary file in the
// same folder, which then replaces the file in one step.
#include <cstdint>
#include <string>

#include "platform/core/outcome.h"

namespace command_line {

// The failure of a file that another program holds open: replacing it then fails with "access denied", which
// reads as a matter of rights. An application-defined code (bit 29 set), so no system code is taken for it.
constexpr uint32_t kErrorHeldOpenByAnother = 0x20000000u | 32u;  // ERROR_SHARING_VIOLATION

// Writes `bytes` as the whole content of the file at `full`, a full path that does not name a folder. An existing
// file changes only once the new content is complete; on failure it is untouched and no temporary file is left.
// Fails with the Win32 error code of the step that failed, or kErrorHeldOpenByAnother.
[[nodiscard]] platform::Outcome<void> WriteWholeFile(const std::wstring& full, const std::string& bytes);

}  // namespace command_line
