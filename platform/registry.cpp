#include "platform/registry.h"

#include <windows.h>

#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/unique.h"

namespace platform {

namespace {

constexpr std::wstring_view kLocalMachine = L"HKEY_LOCAL_MACHINE\\";

// A value can be rewritten by another process between the size query and the read; each retry uses the
// size the failed call reported.
constexpr int kReadAttempts = 8;

// The data types that can become a text: the strings as stored, a DWORD as its decimal digits.
bool HasTextForm(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_DWORD; }

// RegQueryValueExW returns the bytes as stored: a string may lack its NUL or have an odd byte count, so
// the bytes go to RegistryDataValue, which handles both; nothing here relies on a terminator.
std::optional<RegistryValue> QueryValue(HKEY key, const std::wstring& valueName) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (!HasTextForm(type)) return std::nullopt;  // no need to fetch data that can never become a text
    std::vector<BYTE> data;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        data.resize(size);
        DWORD received = size;
        const LSTATUS status =
            RegQueryValueExW(key, valueName.c_str(), nullptr, &type, size ? data.data() : nullptr, &received);
        if (status == ERROR_SUCCESS) {
            // With a null buffer (size 0) the call only reports the size; data grown since then needs a retry.
            if (received > size) {
                size = received;
                continue;
            }
            return RegistryDataValue(type, data.data(), received);
        }
        if (status != ERROR_MORE_DATA) return std::nullopt;
        // ERROR_MORE_DATA reports the size needed now; grow past the old size even if it does not.
        size = received > size ? received : size + size / 2 + 64;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RegistryValue> ReadRegistryValue(const std::wstring& valuePath) {
    if (valuePath.compare(0, kLocalMachine.size(), kLocalMachine) != 0) return std::nullopt;
    const std::wstring rest = valuePath.substr(kLocalMachine.size());
    const size_t lastBackslash = rest.rfind(L'\\');
    const std::wstring keyPath = lastBackslash == std::wstring::npos ? std::wstring() : rest.substr(0, lastBackslash);
    const std::wstring valueName = lastBackslash == std::wstring::npos ? rest : rest.substr(lastBackslash + 1);

    // KEY_WOW64_32KEY: a 64-bit build reads the 32-bit view, as the 32-bit release does on 64-bit Windows;
    // 32-bit Windows ignores the flag. KEY_QUERY_VALUE is all a value read needs: nothing is ever written.
    UniqueHkey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, key.Put()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    try {
        return QueryValue(key.Get(), valueName);
    } catch (const std::bad_alloc&) {  // a value too large for this process's memory: a failed read
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

}  // namespace platform
