// The two windows' design numbers, written out once more here, so that a typo in a design header is caught.
// Everything else checks the layouts against the headers' names and the relations the design states.
#include <gtest/gtest.h>

#include <string>

#include "config_viewer/core/viewer_design.h"
#include "config_viewer/core/viewer_layout.h"
#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"

namespace {

void ExpectRect(const platform::TwipsRect& rect, int left, int top, int width, int height) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
}

TEST(Design, DiagnosisWindowNumbers) {
    namespace design = diagnosis::design;
    EXPECT_EQ(design::kClientWidth, 7515);
    EXPECT_EQ(design::kClientHeight, 4830);
    ExpectRect(design::kReportBox, 30, 30, 7395, 4185);
    ExpectRect(design::kFrame, 180, 4260, 7245, 555);
    ExpectRect(design::kEnvironParameters, 90, 90, 915, 345);
    ExpectRect(design::kIncludeRead, 1110, 90, 1155, 345);
    ExpectRect(design::kNetVersion, 2340, 90, 1035, 345);
    ExpectRect(design::kClipboard, 5100, 90, 1020, 360);
    ExpectRect(design::kGetPaths, 6120, 90, 1020, 360);
    EXPECT_STREQ(design::kFontFace, L"Tahoma");
    EXPECT_EQ(design::kFontPoints, 8.25);
    // The frame 200 from the right and 850 from the bottom, the report box 300 narrower and 555 + 650 lower, at
    // an outer size of 9000 x 6000 and at the design size.
    const struct {
        int width, height, frameLeft, frameTop, reportWidth, reportHeight;
    } cases[] = {{9000, 6000, 1555, 4595, 8700, 4795}, {7515, 4830, 70, 3425, 7215, 3625}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const diagnosis::DiagnosisLayout layout =
            diagnosis::LayOutDiagnosis(c.width, c.height, design::kFrame.width, design::kFrame.height);
        EXPECT_EQ(layout.frameLeft, c.frameLeft);
        EXPECT_EQ(layout.frameTop, c.frameTop);
        EXPECT_EQ(layout.reportWidth, c.reportWidth);
        EXPECT_EQ(layout.reportHeight, c.reportHeight);
    }
}

TEST(Design, ViewerNumbers) {
    namespace design = config_viewer::design;
    EXPECT_EQ(design::kClientWidth, 7560);
    EXPECT_EQ(design::kClientHeight, 5055);
    ExpectRect(design::kLabel, 120, 60, 450, 195);
    ExpectRect(design::kCombo, 120, 300, 6075, 315);
    ExpectRect(design::kReadButton, 6360, 360, 1035, 255);
    ExpectRect(design::kText, 120, 840, 7275, 4035);
    ExpectRect(design::kClipboardButton, 6360, 0, 1035, 315);
    // At the design client size: label at (120, 120); combo box at (120, 315), 6165 wide; "&Read INI" at
    // (6405, 375); "Clipboard" at (6405, 0); text box at (0, 750), 7560 x 4305.
    const config_viewer::ViewerControls controls{design::kLabel, design::kCombo, design::kReadButton,
                                                 design::kClipboardButton, design::kText};
    const config_viewer::ViewerPlacements laid =
        config_viewer::LayOutViewer(controls, design::kClientWidth, design::kClientHeight);
    EXPECT_EQ(laid.label.left, 120);
    EXPECT_EQ(laid.label.top, 120);
    EXPECT_EQ(laid.combo.left, 120);
    EXPECT_EQ(laid.combo.top, 315);
    EXPECT_EQ(laid.combo.width, 6165);
    EXPECT_EQ(laid.readButton.left, 6405);
    EXPECT_EQ(laid.readButton.top, 375);
    EXPECT_EQ(laid.clipboardButton.left, 6405);
    EXPECT_FALSE(laid.clipboardButton.top.has_value());  // stays at its design top, 0
    // The label and both buttons keep their own sizes.
    EXPECT_FALSE(laid.label.width || laid.label.height || laid.readButton.width || laid.readButton.height ||
                 laid.clipboardButton.width || laid.clipboardButton.height);
    EXPECT_EQ(laid.text.left, 0);
    EXPECT_EQ(laid.text.top, 750);
    EXPECT_EQ(laid.text.width, 7560);
    EXPECT_EQ(laid.text.height, 4305);
}

}  // namespace
