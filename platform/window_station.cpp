#include "platform/window_station.h"

namespace platform {

bool IsVisibleWindowStation(HWINSTA station) {
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof(flags), &needed)) return false;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

bool IsOnVisibleWindowStation() { return IsVisibleWindowStation(GetProcessWindowStation()); }

}  // namespace platform
