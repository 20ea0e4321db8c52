#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/core/outcome.h"
#include "platform/unique.h"

namespace platform {

// The full path of a file named relative to the current folder, or absolute. Fails with the system's code.
[[nodiscard]] Outcome<std::wstring> FullPath(const std::wstring& file);

// The form of a full path that the file functions take at any length: "\\?\" in front from MAX_PATH on.
std::wstring LongPathForm(const std::wstring& full);

// Whether a full path (of any length) names an existing folder.
bool IsExistingFolder(const std::wstring& full);

// Whether a full path (of any length) names an existing file, not a folder, that has the read-only attribute.
bool IsReadOnlyFile(const std::wstring& full);

// Writes all of `bytes` to an open file or pipe, in pieces as WriteFile takes them. Fails on the first failed
// write, with the system's code.
[[nodiscard]] Outcome<void> WriteAll(HANDLE file, const std::string& bytes);

// The Windows folder as GetWindowsDirectoryW gives it. Fails with the system's code, or ERROR_FILENAME_EXCED_RANGE
// when it is longer than MAX_PATH.
[[nodiscard]] Outcome<std::wstring> WindowsFolder();

// The existing file at a full path (of any length), opened for reading and sharing everything. Fails with the
// system's code (missing, no access, or another reason the system gives).
[[nodiscard]] Outcome<UniqueHandle> OpenForReading(const std::wstring& full);

// Whether the full path names the file already open as `file`, by the file system's identity of the two, not by
// their texts. A path with nothing there, or that cannot even be looked at, names some other file.
bool IsSameFile(HANDLE file, const std::wstring& full);

// The names (without folder) of the plain files matching a pattern such as "C:\dir\*.ini", in the order
// the directory search returns them. Folders, hidden and system files are left out.
std::vector<std::wstring> FindPlainFiles(const std::wstring& pattern);

// Whether a file can be created in the folder: creates "<folder>\<fileName>", which goes again when its handle
// closes. A file of that name that is already there, or a link of that name, is never truncated, written,
// followed or deleted: it is opened for writing and left alone. A file of that name held by another probe (no
// sharing, or its deletion pending) is waited for, about 2 s at most, before it is judged.
[[nodiscard]] bool ProbeFolderWritable(const std::wstring& folder, const std::wstring& fileName);

}  // namespace platform
