#pragma once
// Twips (1/1440 inch) to device pixels and back at a given DPI. No <windows.h>: pure arithmetic.
#include <cstdint>

namespace platform {

constexpr int kTwipsPerInch = 1440;

// Rounds to the nearest pixel, halves away from zero.
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

}  // namespace platform
