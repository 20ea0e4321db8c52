#pragma once
// Text-to-boolean and text-to-number conversions of INI entry values. Pure: no <windows.h>, no locale.
#include <cstdint>
#include <optional>
#include <string_view>

#include "config_viewer/core/vb_bool.h"

namespace config_viewer {

// The number at the start of a text. Spaces, tabs and line feeds are ignored wherever they stand; then an
// optional sign, digits, an optional decimal part after '.', and an optional exponent (E, e, D or d, an
// optional sign, at least one digit) are read up to the first character that cannot continue the number.
// "&H"/"&O" (either case) begin a hexadecimal/octal integer: its digits are read as an unsigned pattern of
// at most 32 bits and taken as a 32-bit two's complement number ("&HFFFFFFFF" is -1, "&HFF" is 255); a sign
// before '&' is not part of such a number. A text that does not begin with a number gives 0.
// nullopt when the number exists but cannot be held: a double out of range, or a pattern above 32 bits.
std::optional<double> LeadingNumber(std::wstring_view text);

// LeadingNumber as a double; 0 on failure.
double TextToDouble(std::wstring_view text);

// LeadingNumber rounded to the nearest integer, an exact half to the even neighbour; 0 when the result is
// outside the 32-bit signed range or the conversion failed.
int32_t TextToLong(std::wstring_view text);

// True when the text, upper-cased (ASCII letters only) and stripped of leading and trailing spaces, is one
// of YES, Y, TRUE, T, ON, 1, -1; False for anything else.
VbBool TextToBoolean(std::wstring_view text);

}  // namespace config_viewer
