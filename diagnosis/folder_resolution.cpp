#include "diagnosis/folder_resolution.h"

#include <windows.h>

#include <array>

#include "diagnosis/core/known_folder_table.h"
#include "platform/shell_api.h"
#include "platform/strings.h"

namespace diagnosis {

std::wstring KnownFolder(int32_t penKnownFolder) {
    const std::wstring guidText = KnownFolderGUID(penKnownFolder);
    if (guidText.empty()) return std::wstring();
    // The report shows a folder the shell cannot give as an empty text, whatever the shell's reason.
    platform::Outcome<std::wstring> path = platform::KnownFolderPath(guidText.c_str());
    return path ? std::move(*path.value) : std::wstring();
}

std::wstring GetShortName(const std::wstring& sFile) {
    constexpr DWORD kBufferLength = 67;
    // A character the ANSI code page cannot hold has no short form to ask for.
    const std::optional<std::string> ansiPath = platform::ToAnsiExact(sFile);
    if (!ansiPath) return std::wstring();
    std::array<char, kBufferLength> buffer{};
    const DWORD count = GetShortPathNameA(ansiPath->c_str(), buffer.data(), kBufferLength);
    // A count of 67 or more is the size the short form would need: the buffer then holds nothing usable.
    if (count == 0 || count >= kBufferLength) return std::wstring();
    return platform::FromAnsi(std::string_view(buffer.data(), count));
}

}  // namespace diagnosis
