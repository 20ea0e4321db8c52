#pragma once
// The configuration viewer's design, in twips: the one place its numbers are written. The window, its layout,
// the tests and the benchmark take them from here.
#include "platform/core/twips.h"

namespace config_viewer::design {

// The client area at design, and the smallest the user can make it.
inline constexpr int kClientWidth = 7560;
inline constexpr int kClientHeight = 5055;

// Relative to the client area. The resize replaces the places as soon as the window is first shown; it keeps
// the label's and the combo box's heights and both buttons' sizes.
inline constexpr platform::TwipsRect kLabel{120, 60, 450, 195};
inline constexpr platform::TwipsRect kCombo{120, 300, 6075, 315};
inline constexpr platform::TwipsRect kReadButton{6360, 360, 1035, 255};
inline constexpr platform::TwipsRect kText{120, 840, 7275, 4035};
inline constexpr platform::TwipsRect kClipboardButton{6360, 0, 1035, 315};

}  // namespace config_viewer::design
