#pragma once
#include <optional>
#include <string>

#include "platform/core/registry_data.h"

namespace platform {

// Reads one registry value named by its full path, "HKEY_LOCAL_MACHINE\<key path>\<value name>" (the
// value name is what follows the last backslash), read access only, in the 32-bit registry view.
// REG_SZ and REG_EXPAND_SZ come back as stored (not expanded), REG_DWORD as its number and its unsigned
// decimal digits. std::nullopt when the root is not HKEY_LOCAL_MACHINE, the key or value is missing or not
// readable, or the data has any other type.
std::optional<RegistryValue> ReadRegistryValue(const std::wstring& valuePath);

}  // namespace platform
