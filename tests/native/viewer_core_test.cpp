#include <gtest/gtest.h>

#include "config_viewer/core/ini_dump.h"
#include "config_viewer/core/viewer_design.h"
#include "config_viewer/core/viewer_layout.h"

namespace config_viewer {
namespace {

namespace design = config_viewer::design;

const ViewerControls kDesign{design::kLabel, design::kCombo, design::kReadButton, design::kClipboardButton,
                             design::kText};
// The label's left edge: the margin of every step.
constexpr int m = design::kLabel.left;

TEST(ViewerLayout, StepsWithNegativeSizesAreSkippedAlone) {
    const ViewerPlacements laid = LayOutViewer(kDesign, 600, 300);
    // The combo box's width would be negative: its whole step is skipped, so it keeps its design place.
    EXPECT_FALSE(laid.combo.left || laid.combo.top || laid.combo.width || laid.combo.height);
    // The following steps still run, from the combo box as it stands.
    EXPECT_EQ(laid.readButton.left, 600 - m - design::kReadButton.width);
    EXPECT_EQ(laid.readButton.top, design::kCombo.top - (design::kReadButton.height - design::kCombo.height));
    EXPECT_EQ(laid.text.top, design::kCombo.top + design::kCombo.height + m);
    EXPECT_EQ(laid.text.width, 600);
    EXPECT_FALSE(laid.text.height.has_value());  // 300 less the text box's top is negative: unchanged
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
    EXPECT_TRUE(dump.Sections().empty());  // the viewer's box needs the text alone
    dump.Clear();
    EXPECT_EQ(dump.Text(), L"");
}

}  // namespace
}  // namespace config_viewer
