#pragma once
// Writing an output file so that it is never seen half-written: the new content goes to a temporary file in the
// same folder, which then replaces the file in one step.
#include <windows.h>

#include <string>

namespace command_line {

// Why a file could not be written, where the system's own reason would mislead.
enum class WriteCause {
    System,  // the system's reason says it
    Folder,  // the path names a folder, which is never replaced
    InUse,   // another program holds the file open
};

struct WriteOutcome {
    DWORD error = ERROR_SUCCESS;  // the system's code for the step that failed
    std::wstring path;            // the full path of the file (as far as it could be made)
    WriteCause cause = WriteCause::System;
};

// Writes `bytes` as the whole content of `file` (relative to the current folder, or absolute). An existing file
// changes only once the new content is complete; on failure it is untouched and no temporary file is left.
[[nodiscard]] WriteOutcome WriteWholeFile(const std::wstring& file, const std::string& bytes);

// The full path of a file named relative to the current folder, or absolute. False with GetLastError on failure.
[[nodiscard]] bool FullPath(const std::wstring& file, std::wstring* full);

// The form of a full path that the file functions take: "\\?\" in front beyond MAX_PATH.
std::wstring ForTheFileFunctions(const std::wstring& full);

// Writes all of `bytes` to an open file or pipe, in pieces as WriteFile takes them. False on the first failure,
// with the reason in GetLastError.
[[nodiscard]] bool WriteAll(HANDLE file, const std::string& bytes);

// The system's own text for an error code, without its final line end; the number when there is none.
std::wstring SystemReason(DWORD error);

}  // namespace command_line
