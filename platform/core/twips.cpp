#include "platform/core/twips.h"

#include <cmath>

namespace platform {

namespace {
int Scale(int value, int numerator, int denominator) {
    if (denominator <= 0) return value;
    const double exact = static_cast<double>(value) * numerator / denominator;
    return static_cast<int>(std::lround(exact));
}
}  // namespace

int TwipsToPixels(int twips, int dpi) { return Scale(twips, dpi, kTwipsPerInch); }
int PixelsToTwips(int pixels, int dpi) { return Scale(pixels, kTwipsPerInch, dpi); }
int FontHeightForPoints(double points, int dpi) { return -static_cast<int>(std::lround(points * dpi / 72.0)); }

}  // namespace platform
