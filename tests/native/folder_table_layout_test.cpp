#include <gtest/gtest.h>

#include <string>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"
#include "diagnosis/core/known_folder_table.h"
#include "platform/core/twips.h"

namespace {

TEST(KnownFolderGUID, ReturnsTheTableTextOrNothing) {
    const struct {
        int32_t id;
        const wchar_t* guid;
    } cases[] = {
        {33, L"{ED4824AF-DCE4-45A8-81E2-FC7965083634}"},
        {10, L"{3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}"},
        {2, L"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}"},
        {19, L"{bfb9d5e0-c6a9-404c-b2b2-ae6db6af4968}"},
        {0, L"{0762D272-C50A-4BB0-A382-697DCD729B80}"},
        {87, L"{f3ce0f7c-4901-4acc-8648-d5d44b04ef8f}"},
        {88, L""},
        {-1, L""},
        {INT32_MIN, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(diagnosis::KnownFolderGUID(c.id), c.guid);
    }
}

TEST(KnownFolderGUID, EveryRowIsABracedGuid) {
    for (int32_t id = 0; id < diagnosis::kKnownFolderCount; ++id) {
        const std::wstring guid = diagnosis::KnownFolderGUID(id);
        SCOPED_TRACE(id);
        ASSERT_EQ(guid.size(), 38u);
        EXPECT_EQ(guid.front(), L'{');
        EXPECT_EQ(guid.back(), L'}');
        for (size_t dash : {9u, 14u, 19u, 24u}) EXPECT_EQ(guid[dash], L'-');
    }
}

namespace design = diagnosis::design;

TEST(DiagnosisLayout, NegativeSizesAreLeftOut) {
    const int fw = design::kFrame.width;
    const int fh = design::kFrame.height;
    const diagnosis::DiagnosisLayout tiny =
        diagnosis::LayOutDiagnosis(design::kReportWidthLess - 1, fh + design::kReportHeightLess - 1, fw, fh);
    EXPECT_FALSE(tiny.reportWidth.has_value());
    EXPECT_FALSE(tiny.reportHeight.has_value());
    EXPECT_LT(tiny.frameLeft, 0);  // the frame still moves, off the left edge
    const diagnosis::DiagnosisLayout edge =
        diagnosis::LayOutDiagnosis(design::kReportWidthLess, fh + design::kReportHeightLess, fw, fh);
    EXPECT_EQ(edge.reportWidth, 0);
    EXPECT_EQ(edge.reportHeight, 0);
}

TEST(Twips, ConvertAtTheMonitorsDpi) {
    const struct {
        int twips, dpi, pixels;
    } cases[] = {{1440, 96, 96},    {7515, 96, 501}, {7515, 120, 626}, {7515, 144, 752},
                 {7515, 192, 1002}, {15, 96, 1},     {-300, 96, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.twips) + "@" + std::to_string(c.dpi));
        EXPECT_EQ(platform::TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
    EXPECT_EQ(platform::PixelsToTwips(96, 96), 1440);
    EXPECT_EQ(platform::PixelsToTwips(150, 144), 1500);
    // The design's 8.25-point font: 11 pixels high at 96 DPI, halves rounded away from zero (16.5 at 144).
    EXPECT_EQ(platform::FontHeightForPoints(8.25, 96), -11);
    EXPECT_EQ(platform::FontHeightForPoints(8.25, 120), -14);
    EXPECT_EQ(platform::FontHeightForPoints(8.25, 144), -17);
}

}  // namespace
