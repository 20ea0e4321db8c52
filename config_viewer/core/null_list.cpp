#include "config_viewer/core/null_list.h"

#include <algorithm>

namespace config_viewer {

std::vector<std::string> SplitNullList(std::string_view buffer, size_t count) {
    // The count bounds the text as well as the buffer: a cut list under Wine leaves bytes after the count
    // that were never written, so only what the count vouches for is read.
    const std::string_view text = buffer.substr(0, std::min(count, buffer.size()));
    std::vector<std::string> items;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\0', start), text.size());
        if (end == start) break;
        items.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace config_viewer
