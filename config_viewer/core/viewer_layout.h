#pragma once
// Where the configuration viewer's resize puts its controls. All values in twips, relative to the client area.
#include "platform/core/twips.h"

namespace config_viewer {

using Rect = platform::TwipsRect;
// What one layout step changes of a control; absent values stay as they are.
using Placement = platform::TwipsChange;

struct ViewerControls {
    Rect label;
    Rect combo;
    Rect readButton;
    Rect clipboardButton;
    Rect text;
};

struct ViewerPlacements {
    Placement label;
    Placement combo;
    Placement readButton;
    Placement clipboardButton;
    Placement text;
};

// The six layout steps in order, each reading the places and sizes left by the steps before it.
// A step that would give a negative width or height is skipped alone. m is the label's left edge.
ViewerPlacements LayOutViewer(const ViewerControls& current, int clientWidth, int clientHeight);

}  // namespace config_viewer
