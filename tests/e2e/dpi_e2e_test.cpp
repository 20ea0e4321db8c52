// The diagnosis window at display scales other than 100 %: places and sizes follow the DPI, never 15 twips
// a pixel. Wine takes its DPI from the registry value that the display settings write.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "diagnosis/core/diagnosis_design.h"
#include "diagnosis/core/diagnosis_layout.h"
#include "diagnosis/diagnosis_ids.h"
#include "platform/core/twips.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/registry.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"

namespace {

namespace design = diagnosis::design;

using test_support::ProgramPath;

// Sets the display's DPI for programs started from now on, and puts it back at the end.
class DisplayScale {
public:
    explicit DisplayScale(int dpi) {
        EXPECT_TRUE(test_support::Reg(L"add \"HKCU\\Control Panel\\Desktop\" /v LogPixels /t REG_DWORD /d " +
                                      std::to_wstring(dpi) + L" /f"));
    }
    ~DisplayScale() { test_support::Reg(L"delete \"HKCU\\Control Panel\\Desktop\" /v LogPixels /f"); }
};

// Reads places and sizes in the pixels that the program lays out in. A DPI-unaware thread, as this test program's
// are, sees a per-monitor-aware window of another process scaled back to 96 DPI: Windows does so, and so does
// Wine 10, where Wine 8 gave every thread the real pixels.
class PerMonitorAwareThread {
    // Typed by hand: winuser.h declares it only for WINVER 0x0605 and later, above this build's.
    using SetThreadDpiAwarenessContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);

public:
    PerMonitorAwareThread() {
        set_ = reinterpret_cast<SetThreadDpiAwarenessContextFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
        EXPECT_NE(set_, nullptr);
        if (set_) previous_ = set_(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        EXPECT_NE(previous_, nullptr);
    }
    ~PerMonitorAwareThread() {
        if (set_ && previous_) set_(previous_);
    }
    PerMonitorAwareThread(const PerMonitorAwareThread&) = delete;
    PerMonitorAwareThread& operator=(const PerMonitorAwareThread&) = delete;

private:
    SetThreadDpiAwarenessContextFn set_ = nullptr;
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

using test_support::RectIn;

// Where the pure layout, whose numbers the native tests pin, puts the button row's left edge for the window's
// outer size.
int ExpectedFrameLeft(HWND main, int dpi) {
    RECT outer{};
    GetWindowRect(main, &outer);
    const diagnosis::DiagnosisLayout layout = diagnosis::LayOutDiagnosis(
        platform::PixelsToTwips(outer.right - outer.left, dpi), platform::PixelsToTwips(outer.bottom - outer.top, dpi),
        design::kFrame.width, design::kFrame.height);
    return platform::TwipsToPixels(layout.frameLeft, dpi);
}

TEST(DiagnosisAtDisplayScales, ControlsFollowTheDpi) {
    const PerMonitorAwareThread awareness;
    for (const int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        DisplayScale scale(dpi);
        test_support::RunningProgram program(test_support::CommandLine(ProgramPath()));
        HWND main = program.MainWindow();
        ASSERT_NE(main, nullptr);
        HWND frame = GetDlgItem(main, IDC_FRMAIN);
        // The virtual desktop may still be settling at the new scale: wait for the maximized layout.
        const auto laidOut = [&] {
            return IsZoomed(main) && std::abs(RectIn(frame, main).left - ExpectedFrameLeft(main, dpi)) <= 1;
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
        // The button row where the layout puts it for the outer window.
        EXPECT_NEAR(frameRect.left, ExpectedFrameLeft(main, dpi), 1);
    }
}

}  // namespace
