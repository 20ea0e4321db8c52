#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_viewer/core/profile_reads.h"

namespace config_viewer {
namespace {

// A profile call as the platform makes it: copies what fits and, when the text is cut, returns size - margin.
struct CuttingCall {
    std::string text;
    uint32_t margin;
    std::vector<uint32_t> sizes;
    uint32_t operator()(char* buffer, uint32_t size) {
        sizes.push_back(size);
        if (text.size() + margin <= size) {
            text.copy(buffer, text.size());
            return static_cast<uint32_t>(text.size());
        }
        text.copy(buffer, size - margin);
        return size - margin;
    }
};

TEST(ReadGrowing, GrowsBy2048WhileTheCountSaysCutAndKeepsOnlyTheLastBuffer) {
    const struct {
        size_t length;
        uint32_t margin;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {0, kValueCutMargin, {2048}},
        {2046, kValueCutMargin, {2048}},
        {2047, kValueCutMargin, {2048, 4096}},  // size - 1 is the cut signal, even when the text just fits
        {5000, kValueCutMargin, {2048, 4096, 6144}},
        {2045, kListCutMargin, {2048}},
        {2046, kListCutMargin, {2048, 4096}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " margin " + std::to_string(c.margin));
        CuttingCall call{std::string(c.length, 'x'), c.margin, {}};
        const BufferRead read = ReadGrowing(c.margin, [&](char* buffer, uint32_t size) { return call(buffer, size); });
        EXPECT_EQ(call.sizes, c.sizes);
        EXPECT_EQ(read.count, c.length);
        EXPECT_EQ(read.buffer.substr(0, read.count), call.text);
        EXPECT_EQ(read.buffer.size(), c.sizes.back());
    }
}

TEST(ReadGrowing, ACountAboveTheSizeIsHeldToTheSize) {
    const BufferRead read = ReadGrowing(kValueCutMargin, [](char*, uint32_t size) { return size + 10; });
    EXPECT_EQ(read.count, kBufferStep);
}

TEST(CleanValue, CutsAtTheFirstSemicolonWhenAskedAndTrimsSpacesOnly) {
    const struct {
        const wchar_t* value;
        bool strip;
        const wchar_t* cleaned;
    } cases[] = {
        {L"  Value 1 ; remark", true, L"Value 1"},
        {L"  Value 1 ; remark", false, L"Value 1 ; remark"},
        {L"a;b;c", true, L"a"},
        {L"\tx\t ", true, L"\tx\t"},
        {L"   ", true, L""},
        {L"; all remark", true, L""},
        {L"", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.value)) + (c.strip ? " stripped" : " kept"));
        EXPECT_EQ(CleanValue(c.value, c.strip), c.cleaned);
    }
}

}  // namespace
}  // namespace config_viewer
