#pragma once
// Writing an output file so that it is never seen half-written: the new content goes to a temporary file in the
// same folder, which then replaces the file in one step.
#include <string>

#include "platform/core/outcome.h"

namespace command_line {

// Writes `bytes` as the whole content of the file at `full`, a full path that does not name a folder. An existing
// file changes only once the new content is complete; on failure it is untouched and no temporary file is left.
// Fails with the Win32 error code of the step that failed.
[[nodiscard]] platform::Outcome<void> WriteWholeFile(const std::wstring& full, const std::string& bytes);

// Whether a write to `full` that failed with `error` failed because another program holds the file open: the
// replacing step then fails with "access denied", which reads as a matter of rights.
[[nodiscard]] bool HeldOpenByAnother(const std::wstring& full, uint32_t error);

}  // namespace command_line
