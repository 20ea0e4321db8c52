#pragma once
// Splitting the NUL-separated lists that the private-profile functions return. Pure: no <windows.h>.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace config_viewer {

// Splits the first `count` bytes of `buffer` (fewer when the buffer is shorter) into the items that end at
// each NUL. Stops at the first empty item (two NULs meet, or the text begins with a NUL); nothing after it
// is looked at. A last item with no NUL before the limit is kept as it stands. Never reads past
// min(count, buffer.size()), whatever the bytes say.
std::vector<std::string> SplitNullList(std::string_view buffer, size_t count);

}  // namespace config_viewer
