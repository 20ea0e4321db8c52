#pragma once
// Registry value data (type and raw bytes, as the registry returns them) turned into one value.
// Pure: no <windows.h>; the type numbers are the registry's own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr uint32_t kRegString = 1;        // REG_SZ
constexpr uint32_t kRegExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t kRegDword = 4;         // REG_DWORD (little-endian)

// A registry value as read: the text the report shows, and for a DWORD its number (the text is then its
// unsigned decimal digits).
struct RegistryValue {
    std::wstring text;
    std::optional<uint32_t> dword;
    bool operator==(const RegistryValue& other) const { return text == other.text && dword == other.dword; }
};

// REG_SZ and REG_EXPAND_SZ: the UTF-16 text as stored (no expansion), up to the first NUL or the end of
// the data when it has none; an odd last byte (half a character) is dropped. REG_DWORD: exactly 4 bytes,
// their number and its unsigned decimal digits. Anything else (other types, a DWORD of another size):
// std::nullopt.
std::optional<RegistryValue> RegistryDataValue(uint32_t type, const uint8_t* data, size_t size);

}  // namespace platform
