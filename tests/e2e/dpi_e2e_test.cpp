// The diagnosis window at display scales other than 100 %: places and sizes follow the DPI, never 15 twips
// a pixel. Wine takes its DPI from the registry value that the display settings write.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/diagnosis_ids.h"
#include "platform/core/twips.h"
#include "tests/support/running_program.h"
#include "tests/support/test_support.h"
#include "tests/support/window_driver.h"

namespace {

namespace design = diagnosis::design;

std::wstring ProgramPath() { return test_support::BesideThisProgram(L"VelkarDiag.exe"); }

// Sets the display's DPI for programs started from now on, and puts it back at the end.
class DisplayScale {
public:
    explicit DisplayScale(int dpi) {
        EXPECT_TRUE(test_support::Reg(L"add \"HKCU\\Control Panel\\Desktop\" /v LogPixels /t REG_DWORD /d " +
                                      std::to_wstring(dpi) + L" /f"));
    }
    ~DisplayScale() { test_support::Reg(L"delete \"HKCU\\Control Panel\\Desktop\" /v LogPixels /f"); }
};

using test_support::RectIn;

TEST(DiagnosisAtDisplayScales, ControlsFollowTheDpi) {
    for (const int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        DisplayScale scale(dpi);
        test_support::RunningProgram program(ProgramPath());
        HWND main = program.MainWindow();
        ASSERT_NE(main, nullptr);
        HWND frame = GetDlgItem(main, IDC_FRMAIN);
        // The virtual desktop may still be settling at the new scale: wait for the maximized layout.
        const auto laidOut = [&] {
            RECT outer{};
            GetWindowRect(main, &outer);
            const int outerWidth = platform::PixelsToTwips(outer.right - outer.left, dpi);
            return IsZoomed(main) &&
                   std::abs(RectIn(frame, main).left - platform::TwipsToPixels(outerWidth - (design::kFrame.width + design::kFrameRightMargin), dpi)) <= 1;
        };
        test_support::WaitUntil(laidOut, std::chrono::seconds(10));
        const RECT button = RectIn(GetDlgItem(frame, IDC_CMDGETPATHS), frame);
        EXPECT_NEAR(button.left, platform::TwipsToPixels(design::kGetPaths.left, dpi), 1);
        EXPECT_NEAR(button.top, platform::TwipsToPixels(design::kGetPaths.top, dpi), 1);
        EXPECT_NEAR(button.right - button.left, platform::TwipsToPixels(design::kGetPaths.width, dpi), 1);
        EXPECT_NEAR(button.bottom - button.top, platform::TwipsToPixels(design::kGetPaths.height, dpi), 1);
        const RECT frameRect = RectIn(frame, main);
        EXPECT_NEAR(frameRect.right - frameRect.left, platform::TwipsToPixels(design::kFrame.width, dpi), 1);
        const RECT report = RectIn(GetDlgItem(main, IDC_TXTPATHS), main);
        EXPECT_NEAR(report.left, platform::TwipsToPixels(design::kReportBox.left, dpi), 1);
        // The layout keeps the button row its margin from the right edge of the outer window.
        RECT outer{};
        GetWindowRect(main, &outer);
        const int outerWidth = platform::PixelsToTwips(outer.right - outer.left, dpi);
        EXPECT_NEAR(frameRect.left,
                    platform::TwipsToPixels(outerWidth - (design::kFrame.width + design::kFrameRightMargin), dpi), 1);
    }
}

}  // namespace
