#pragma once
// Whether a person can see the windows of this process: a scheduled task that runs whether or not a user is
// logged on, and a service, run on a window station nobody sees, where a message box would wait for ever.
#include <windows.h>

namespace platform {

// True when the window station has WSF_VISIBLE (the interactive WinSta0); false for any other, and when its
// flags cannot be read. Public for the tests, which give it a station made unseen; the program uses
// IsOnVisibleWindowStation.
bool IsVisibleWindowStation(HWINSTA station);

// The same for the process's own window station.
bool IsOnVisibleWindowStation();

}  // namespace platform
