#pragma once
#include <windows.h>

namespace platform {

// The hourglass for the length of a scope: the window answers no input while a handler works, so the user
// sees that it is busy. The previous cursor comes back however the scope ends, an exception included.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

}  // namespace platform
