#pragma once
// Where the configuration viewer's resize puts its controls. All values in twips, relative to the client area.
#include "platform/core/twips.h"

namespace config_viewer {

struct ViewerControls {
    platform::TwipsRect label;
    platform::TwipsRect combo;
    platform::TwipsRect readButton;
    platform::TwipsRect clipboardButton;
    platform::TwipsRect text;
};

// What the layout changes of each control.
struct ViewerPlacements {
    platform::TwipsChange label;
    platform::TwipsChange combo;
    platform::TwipsChange readButton;
    platform::TwipsChange clipboardButton;
    platform::TwipsChange text;
};

// The six layout steps in order, each reading the places and sizes left by the steps before it.
// A step that would give a negative width or height is skipped alone. m is the label's left edge.
ViewerPlacements LayOutViewer(const ViewerControls& current, int clientWidth, int clientHeight);

}  // namespace config_viewer
