#pragma once
#include <windows.h>

namespace platform {

// A borderless, captionless container for controls. It passes its children's notifications
// (WM_COMMAND, WM_NOTIFY, colour requests) on to its own parent, so the window that owns the frame
// handles them as if the controls were its own. Registers the class on first use.
HWND CreateFrame(HWND parent, int id);

}  // namespace platform
