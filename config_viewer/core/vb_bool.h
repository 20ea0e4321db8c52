#pragma once
// The 16-bit boolean of the INI class interface: True = -1, False = 0, and any non-zero value counts as True.
// Pure: no <windows.h>.
#include <cstdint>

namespace config_viewer {

class VbBool {
public:
    constexpr VbBool() = default;  // False
    // true becomes -1, never 1: callers that look at Raw() see the interface's True.
    constexpr VbBool(bool value) : value_(value ? int16_t{-1} : int16_t{0}) {}  // NOLINT: implicit on purpose
    // Integers are refused: `VbBool b = 1;` would otherwise slip through bool and hide a raw-value mistake.
    // FromRaw is the one door for a raw 16-bit value.
    template <typename T>
    VbBool(T) = delete;

    static constexpr VbBool True() { return VbBool(true); }
    static constexpr VbBool False() { return VbBool(false); }
    static constexpr VbBool FromRaw(int16_t raw) {
        VbBool result;
        result.value_ = raw;
        return result;
    }

    constexpr int16_t Raw() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }

private:
    int16_t value_ = 0;
};

// Equality by truth value, as every test of a boolean here is "non-zero or not": FromRaw(1) == True().
// Compare Raw() where the exact bits matter.
constexpr bool operator==(VbBool a, VbBool b) { return static_cast<bool>(a) == static_cast<bool>(b); }
constexpr bool operator!=(VbBool a, VbBool b) { return !(a == b); }

}  // namespace config_viewer
