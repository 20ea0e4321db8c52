#include "platform/environment.h"

#include <windows.h>

#include "platform/unique.h"

namespace platform {

std::vector<std::wstring> EnvironmentEntries() {
    std::vector<std::wstring> entries;
    const UniqueEnvironmentBlock block(GetEnvironmentStringsW());
    if (!block) return entries;
    for (const wchar_t* entry = block.Get(); *entry != L'\0'; entry += wcslen(entry) + 1) entries.emplace_back(entry);
    return entries;
}

std::wstring EnvironmentValue(const std::wstring& name) {
    const DWORD needed = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (needed == 0) return std::wstring();
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), needed);
    value.resize(length < needed ? length : 0);
    return value;
}

}  // namespace platform
