#include "platform/core/registry_data.h"

#include <utility>

namespace platform {

std::optional<RegistryValue> RegistryDataValue(uint32_t type, const uint8_t* data, size_t size) {
    if (size > 0 && data == nullptr) return std::nullopt;
    if (type == kRegString || type == kRegExpandString) {
        // The registry stores strings as given by the writer: the terminating NUL may be missing, and a
        // writer may store an odd byte count. Assemble each unit from its two bytes (little-endian).
        std::wstring text;
        for (size_t i = 0; i + 1 < size; i += 2) {
            const auto unit = static_cast<wchar_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8)));
            if (unit == L'\0') break;
            text.push_back(unit);
        }
        return RegistryValue{std::move(text), std::nullopt};
    }
    if (type == kRegDword) {
        if (size != 4) return std::nullopt;
        const uint32_t value = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                               (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
        return RegistryValue{std::to_wstring(value), value};
    }
    return std::nullopt;
}

}  // namespace platform
