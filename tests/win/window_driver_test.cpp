// The test driver's own promise: a modal window that never comes ends the run with a failure instead of
// leaving the test hanging until the runner's timeout.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/window_driver.h"

namespace {

TEST(WindowDriver, AWindowThatNeverOpensEndsTheRunQuickly) {
    bool drove = false;
    const bool opened = test_support::RunAndDriveModal(
        [] { MessageBoxW(nullptr, L"not the window the test waits for", L"Velkar driver test", MB_OK); },
        L"VelkarNoSuchClass", [&](HWND) { drove = true; }, std::chrono::milliseconds(500));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(drove);
}

TEST(WindowDriver, OnlyWindowsTheActionOpenedAreTakenForItsBoxes) {
    // A dialog that was open before the action, and comes back to the front when the action's box closes.
    HWND before = CreateWindowExW(0, L"#32770", L"open before", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(before, nullptr);
    SetActiveWindow(before);
    const auto boxes = test_support::RunDismissingMessageBoxes(
        [&] { MessageBoxW(before, L"opened by the action", L"Velkar driver test", MB_OK); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"opened by the action");
    EXPECT_TRUE(IsWindow(before));
    DestroyWindow(before);
}

}  // namespace
