#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_viewer/core/null_list.h"

namespace config_viewer {
namespace {

struct NullListCase {
    const char* name;
    std::string bytes;
    size_t count;
    std::vector<std::string> items;
};

TEST(NullList, SplitsWithinTheCountAndStopsAtAnEmptyItem) {
    using namespace std::string_literals;
    const NullListCase cases[] = {
        {"empty buffer", ""s, 0, {}},
        {"empty list", "\0\0"s, 0, {}},
        {"count zero ignores the bytes", "abc\0\0"s, 0, {}},
        {"one item", "Main\0\0"s, 5, {"Main"}},
        {"two items", "a\0bc\0\0"s, 5, {"a", "bc"}},
        {"count covering the final NUL", "a\0bc\0\0"s, 6, {"a", "bc"}},
        {"unterminated tail", "a\0b"s, 3, {"a", "b"}},
        {"count shorter than bytes", "Main\0Padde\0x"s, 7, {"Main", "Pa"}},
        {"count beyond the buffer", "a\0b"s, 1000, {"a", "b"}},
        {"embedded empty item stops", "a\0\0b\0\0"s, 6, {"a"}},
        {"leading NUL", "\0a\0\0"s, 3, {}},
        {"no NUL at all", "abcdef"s, 6, {"abcdef"}},
        {"cut list without second NUL", "Main\0Padde\0?"s, 11, {"Main", "Padde"}},
        {"bytes above 0x7f", "V\xF8rk\0\0"s, 5, {"V\xF8rk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitNullList(c.bytes, c.count), c.items);
    }
}

TEST(NullList, NeverReadsPastTheBuffersEnd) {
    // A heap block of exactly the bytes, no terminator after them: AddressSanitizer catches any overread.
    const std::vector<char> block = {'x', '\0', 'y', 'z'};
    EXPECT_EQ(SplitNullList(std::string_view(block.data(), block.size()), 4096), (std::vector<std::string>{"x", "yz"}));
}

}  // namespace
}  // namespace config_viewer
