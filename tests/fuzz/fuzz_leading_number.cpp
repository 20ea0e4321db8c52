// libFuzzer target: the leading-number conversion and the three text conversions built on it, on any text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config_viewer/core/ini_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each byte pair is one UTF-16 unit, as the program's texts are; a single byte still makes a character so
    // that short ASCII inputs (the seeds) are read as they look.
    std::wstring text;
    if (size % 2 == 1) {
        for (size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(data[i]);
    } else {
        for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    }
    const std::optional<double> number = config_viewer::LeadingNumber(text);
    if (number && !std::isfinite(*number)) std::abort();
    const double asDouble = config_viewer::TextToDouble(text);
    if (!std::isfinite(asDouble)) std::abort();
    const int32_t asLong = config_viewer::TextToLong(text);
    // A result that fits must be the nearest integer of the double it came from.
    if (asLong != 0 && std::fabs(static_cast<double>(asLong) - asDouble) > 0.5) std::abort();
    (void)config_viewer::TextToBoolean(text);
    return 0;
}
