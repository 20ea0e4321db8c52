#pragma once
// Writing a whole file so that it is never seen half-written: the new content goes to a temporary file in the
// same folder, which then replaces the file in one step.
#include <string>

#include "platform/core/outcome.h"

namespace platform {

enum class WholeFileWrite {
    Written,
    // The replacing step failed because another program holds the file open. Windows says "access denied" then,
    // which reads as a matter of rights.
    HeldOpenByAnother,
};

// Writes `bytes` as the whole content of the file at `full`, a full path that does not name a folder. An existing
// file changes only once the new content is complete; when it does not, it is untouched and no temporary file is
// left. Fails with the system's code of the step that failed.
[[nodiscard]] Outcome<WholeFileWrite> WriteWholeFile(const std::wstring& full, const std::string& bytes);

}  // namespace platform
