// The owners of what the program borrows from the system give it back, and the window thunk's rule for an
// exception in a handler.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/environment.h"
#include "platform/system_error.h"
#include "platform/ui.h"
#include "platform/unique.h"
#include "platform/window_thunk.h"
#include "tests/support/import_hook.h"

namespace {

// What the hooks below saw.
wchar_t* g_blockGiven = nullptr;
wchar_t* g_blockFreed = nullptr;
int g_localFrees = 0;
int g_screenReleases = 0;

decltype(&::GetEnvironmentStringsW) g_getEnvironmentStrings = nullptr;
decltype(&::FreeEnvironmentStringsW) g_freeEnvironmentStrings = nullptr;
decltype(&::LocalFree) g_localFree = nullptr;
decltype(&::ReleaseDC) g_releaseDc = nullptr;

LPWCH WINAPI NoteBlockGiven() { return g_blockGiven = g_getEnvironmentStrings(); }
BOOL WINAPI NoteBlockFreed(LPWCH block) {
    g_blockFreed = block;
    return g_freeEnvironmentStrings(block);
}
HLOCAL WINAPI NoteLocalFree(HLOCAL memory) {
    if (memory) ++g_localFrees;
    return g_localFree(memory);
}
int WINAPI NoteRelease(HWND window, HDC dc) {
    if (!window) ++g_screenReleases;
    return g_releaseDc(window, dc);
}

TEST(Owners, TheEnvironmentBlockIsFreedOnceRead) {
    test_support::ImportHook given("kernel32.dll", "GetEnvironmentStringsW", reinterpret_cast<void*>(&NoteBlockGiven));
    test_support::ImportHook freed("kernel32.dll", "FreeEnvironmentStringsW", reinterpret_cast<void*>(&NoteBlockFreed));
    ASSERT_TRUE(given.Installed() && freed.Installed());
    g_getEnvironmentStrings = reinterpret_cast<decltype(g_getEnvironmentStrings)>(given.Original());
    g_freeEnvironmentStrings = reinterpret_cast<decltype(g_freeEnvironmentStrings)>(freed.Original());
    g_blockGiven = g_blockFreed = nullptr;
    EXPECT_FALSE(platform::EnvironmentEntries().empty());
    ASSERT_NE(g_blockGiven, nullptr);
    EXPECT_EQ(g_blockFreed, g_blockGiven);
}

TEST(Owners, TheSystemsTextForAnErrorIsFreedOnceCopied) {
    test_support::ImportHook hook("kernel32.dll", "LocalFree", reinterpret_cast<void*>(&NoteLocalFree));
    ASSERT_TRUE(hook.Installed());
    g_localFree = reinterpret_cast<decltype(g_localFree)>(hook.Original());
    g_localFrees = 0;
    EXPECT_NE(platform::SystemReason(platform::ErrorCode::FromWin32(ERROR_ACCESS_DENIED)),
              L"error 5");  // the system has a text for it
    EXPECT_EQ(g_localFrees, 1);
}

// A code the system has no text for is named by its number: a Win32 code as itself, as it always was, and never
// as the HRESULT the failure holds; any other HRESULT in hex.
TEST(SystemReason, ACodeWithoutTextIsNamedByItsNumber) {
    EXPECT_EQ(platform::SystemReason(platform::ErrorCode::FromWin32(0xFFFF)), L"error 65535");
    EXPECT_EQ(platform::SystemReason(platform::ErrorCode::FromHresult(static_cast<int32_t>(0xA0F71234u))),
              L"error 0xA0F71234");
    // A Win32 code's text is the system's text for the code itself.
    EXPECT_NE(platform::SystemReason(platform::ErrorCode::FromWin32(ERROR_PATH_NOT_FOUND)), L"error 3");
}

TEST(Owners, TheScreensDeviceContextIsGivenBack) {
    test_support::ImportHook hook("user32.dll", "ReleaseDC", reinterpret_cast<void*>(&NoteRelease));
    ASSERT_TRUE(hook.Installed());
    g_releaseDc = reinterpret_cast<decltype(g_releaseDc)>(hook.Original());
    g_screenReleases = 0;
    EXPECT_GT(platform::WindowDpi(nullptr), 0);  // no window: the screen's DPI, through the screen's DC
    EXPECT_EQ(g_screenReleases, 1);
}

TEST(Owners, ASelectedFontIsSelectedOutAgain) {
    const platform::WindowDc dc(nullptr);
    ASSERT_TRUE(dc);
    const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_FONT);
    const platform::UniqueHfont font = platform::CreatePointFont(nullptr, L"Tahoma", 12);
    ASSERT_TRUE(font);
    {
        const platform::SelectedObject selected(dc.Get(), font.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), font.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), before);
}

// A window whose handler throws what it is told to at WM_APP.
class ThrowingWindow {
public:
    enum class Throw { Nothing, OutOfMemory, LogicError };

    ThrowingWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = platform::WindowThunk<ThrowingWindow>::WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VelkarThrowingWindow";
        RegisterClassW(&windowClass);
        CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                        windowClass.hInstance, this);
    }
    ThrowingWindow(const ThrowingWindow&) = delete;
    ThrowingWindow& operator=(const ThrowingWindow&) = delete;
    ~ThrowingWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }

    HWND Handle() const { return hwnd_; }
    Throw next = Throw::Nothing;
    int handled = 0;

private:
    friend class platform::WindowThunk<ThrowingWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP) return DefWindowProcW(hwnd_, message, wParam, lParam);
        const Throw now = next;
        next = Throw::Nothing;
        if (now == Throw::OutOfMemory) throw std::bad_alloc();
        if (now == Throw::LogicError) throw std::out_of_range("a fault");
        ++handled;
        return 42;
    }
    HWND hwnd_ = nullptr;
};

TEST(WindowThunk, OutOfMemoryStopsTheHandlerAndTheWindowGoesOn) {
    ThrowingWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    window.next = ThrowingWindow::Throw::OutOfMemory;
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 0);
    EXPECT_EQ(window.handled, 0);
    EXPECT_TRUE(IsWindow(window.Handle()));
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 42);
    EXPECT_EQ(window.handled, 1);
}

TEST(WindowThunkDeathTest, AnyOtherExceptionEndsTheProgram) {
    EXPECT_DEATH(
        {
            ThrowingWindow window;
            window.next = ThrowingWindow::Throw::LogicError;
            SendMessageW(window.Handle(), WM_APP, 0, 0);
            std::exit(0);  // not reached while the rule holds
        },
        "");
}

}  // namespace
