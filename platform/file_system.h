#pragma once
#include <string>
#include <vector>

namespace platform {

// The names (without folder) of the plain files matching a pattern such as "C:\dir\*.ini", in the order
// the directory search returns them. Folders, hidden and system files are left out.
std::vector<std::wstring> FindPlainFiles(const std::wstring& pattern);

// Whether a file can be created in the folder: creates "<folder>\<fileName>", which goes again when its handle
// closes. A file of that name that is already there, or a link of that name, is never truncated, written,
// followed or deleted: it is opened for writing and left alone. A file of that name held by another probe (no
// sharing, or its deletion pending) is waited for, about 2 s at most, before it is judged.
[[nodiscard]] bool ProbeFolderWritable(const std::wstring& folder, const std::wstring& fileName);

}  // namespace platform
