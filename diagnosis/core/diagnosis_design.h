#pragma once
// The diagnosis window's design, in twips: the one place its numbers are written. The window, its layout, the
// tests and the benchmark's floor take them from here.
#include "platform/core/twips.h"

namespace diagnosis::design {

// The client area of the restored window, and the smallest the user can make it.
inline constexpr int kClientWidth = 7515;
inline constexpr int kClientHeight = 4830;

// Relative to the client area.
inline constexpr platform::TwipsRect kReportBox{30, 30, 7395, 4185};
inline constexpr platform::TwipsRect kFrame{180, 4260, 7245, 555};

// Relative to the frame, in tab order.
inline constexpr platform::TwipsRect kNetVersion{2340, 90, 1035, 345};
inline constexpr platform::TwipsRect kEnvironParameters{90, 90, 915, 345};
inline constexpr platform::TwipsRect kIncludeRead{1110, 90, 1155, 345};
inline constexpr platform::TwipsRect kClipboard{5100, 90, 1020, 360};
inline constexpr platform::TwipsRect kGetPaths{6120, 90, 1020, 360};

// The resize keeps the frame this far from the window's outer right and bottom edges, and gives the report box
// the outer width less kReportWidthLess and the outer height less the frame's height and kReportHeightLess.
inline constexpr int kFrameRightMargin = 200;
inline constexpr int kFrameBottomMargin = 850;
inline constexpr int kReportWidthLess = 300;
inline constexpr int kReportHeightLess = 650;

// The report box's font.
inline constexpr const wchar_t* kFontFace = L"Tahoma";
inline constexpr double kFontPoints = 8.25;

}  // namespace diagnosis::design
