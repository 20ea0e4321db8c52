#include <gtest/gtest.h>

#include "config_viewer/core/ini_dump.h"
#include "config_viewer/core/viewer_layout.h"

namespace config_viewer {
namespace {

const ViewerControls kDesign{{120, 60, 450, 195}, {120, 300, 6075, 315}, {6360, 360, 1035, 255},
                             {6360, 0, 1035, 315}, {120, 840, 7275, 4035}};

void ExpectRect(const Rect& rect, int left, int top, int width, int height) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
}

TEST(ViewerLayout, DesignSizeGivesTheDesignedPlaces) {
    const ViewerControls laid = Apply(kDesign, LayOutViewer(kDesign, 7560, 5055));
    ExpectRect(laid.label, 120, 120, 450, 195);
    ExpectRect(laid.combo, 120, 315, 6165, 315);
    ExpectRect(laid.readButton, 6405, 375, 1035, 255);
    ExpectRect(laid.clipboardButton, 6405, 0, 1035, 315);
    ExpectRect(laid.text, 0, 750, 7560, 4305);
    // The combo box ends 120 twips left of "&Read INI"; both buttons end 120 twips from the right edge.
    EXPECT_EQ(laid.readButton.left - (laid.combo.left + laid.combo.width), 120);
    EXPECT_EQ(7560 - (laid.readButton.left + laid.readButton.width), 120);
}

TEST(ViewerLayout, StepsWithNegativeSizesAreSkippedAlone) {
    const ViewerPlacements placements = LayOutViewer(kDesign, 600, 300);
    // The combo box's width would be 600 - 360 - 1035 < 0: its whole step is skipped, so it keeps its place.
    EXPECT_FALSE(placements.combo.left.has_value());
    EXPECT_FALSE(placements.combo.width.has_value());
    const ViewerControls laid = Apply(kDesign, placements);
    ExpectRect(laid.combo, 120, 300, 6075, 315);
    // The following steps still run, from the combo box as it stands.
    EXPECT_EQ(laid.readButton.left, 600 - 120 - 1035);
    EXPECT_EQ(laid.readButton.top, 300 - (255 - 315));
    EXPECT_EQ(laid.text.top, 300 + 315 + 120);
    EXPECT_EQ(laid.text.width, 600);
    EXPECT_EQ(laid.text.height, 4035);  // 300 - 735 < 0: unchanged
}

TEST(IniDump, FollowsTheInsertionRule) {
    IniDump dump;
    dump.AddSectionLine(L"A");
    dump.AddEntryName(L"x");
    dump.AddEntryValue(L"1");
    dump.AddEntryName(L"y");
    dump.AddEntryValue(L"2");
    dump.AddSectionLine(L"Empty");
    dump.AddSectionLine(L"B");
    dump.AddEntryName(L"z");
    dump.AddEntryValue(L"");
    EXPECT_EQ(dump.Text(), L"[A]\r\nx=1\r\ny=2\r\n\r\n[Empty]\r\n\r\n[B]\r\nz=\r\n");
    dump.Clear();
    EXPECT_EQ(dump.Text(), L"");
}

}  // namespace
}  // namespace config_viewer
