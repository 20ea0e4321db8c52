// libFuzzer target: SplitNullList on arbitrary bytes with an arbitrary count; it must stay inside the buffer
// and inside the count, and give back items that rebuild the front of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config_viewer/core/null_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the count; the rest is the buffer, copied into a block of its exact size so
    // that AddressSanitizer sees any read past its end.
    const size_t count = static_cast<size_t>(data[0] | (data[1] << 8));
    std::vector<char> buffer(data + 2, data + size);
    const std::vector<std::string> items =
        config_viewer::SplitNullList(std::string_view(buffer.data(), buffer.size()), count);
    const size_t limit = count < buffer.size() ? count : buffer.size();
    size_t position = 0;
    for (const std::string& item : items) {
        if (item.empty() || item.find('\0') != std::string::npos) std::abort();
        if (position + item.size() > limit) std::abort();
        if (std::memcmp(buffer.data() + position, item.data(), item.size()) != 0) std::abort();
        position += item.size() + 1;
    }
    return 0;
}
