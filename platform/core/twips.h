#pragma once
// Twips (1/1440 inch) to device pixels and back at a given DPI. No <windows.h>: pure arithmetic.
#include <cstdint>
#include <optional>

namespace platform {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

// A change of place or size: each given value replaces that coordinate, an absent one keeps it.
struct TwipsChange {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};

constexpr int kTwipsPerInch = 1440;

// Rounds to the nearest pixel, halves away from zero.
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);
// CreateFont's height for a font of `points` at the DPI: negative (the character height), to the nearest pixel.
int FontHeightForPoints(double points, int dpi);

}  // namespace platform
