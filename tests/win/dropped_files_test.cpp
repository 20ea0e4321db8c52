// Files dropped from Explorer (WM_DROPFILES with the shell's HDROP) on the configuration viewer and on the
// diagnosis window, where the shell's functions come from, and whether a person can see the process's window
// station.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "config_viewer/viewer_ids.h"
#include "diagnosis/path_tester_window.h"
#include "platform/shell_api.h"
#include "platform/system_library.h"
#include "platform/window_station.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"
#include "tests/support/message_pump.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::ControlText;
using test_support::Utf8;

// A drop as the shell hands it over: DROPFILES, then each name NUL-ended, then one more NUL. The window that
// takes it releases it (DragFinish).
HDROP MakeDrop(const std::vector<std::wstring>& files) {
    size_t characters = 1;
    for (const std::wstring& file : files) characters += file.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& file : files) {
        std::memcpy(names, file.c_str(), (file.size() + 1) * sizeof(wchar_t));
        names += file.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

struct DropFixture {
    test_support::TempFolder folder{L"drop"};
    std::wstring first = folder.Child(L"dropped \u00F8 first.ini");
    std::wstring second = folder.Child(L"second.ini");
    DropFixture() {
        test_support::WriteBytes(first, "[First]\r\nname=value ; remark\r\n[Empty]\r\n");
        test_support::WriteBytes(second, "[Second]\r\nother=2\r\n");
    }
};

const std::wstring kFirstDump = L"[First]\r\nname=value\r\n\r\n[Empty]\r\n";

struct DropCase {
    const char* name;
    bool both;  // the second file dropped with the first
};

constexpr DropCase kDropCases[] = {{"one file", false}, {"two files: the first is shown", true}};

std::vector<std::wstring> Dropped(const DropFixture& files, const DropCase& c) {
    if (c.both) return {files.first, files.second};
    return {files.first};
}

TEST(DroppedFiles, OnTheViewerShowTheFirstFilesDumpAsIfTyped) {
    const DropFixture files;
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.name);
        test_support::WithViewer([&](HWND viewer) {
            EXPECT_NE(GetWindowLongW(viewer, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
            SendMessageW(viewer, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Dropped(files, c))), 0);
            EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_TXTINIFILE)), kFirstDump);
            EXPECT_EQ(ControlText(GetDlgItem(viewer, IDC_CBOINIFILE)), files.first);
            EXPECT_EQ(ControlText(viewer), L"Velkar INI File reader: " + files.first);
        });
    }
}

TEST(DroppedFiles, OnTheDiagnosisWindowOpenTheViewerWithTheFirst) {
    const DropFixture files;
    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    ASSERT_TRUE(window.Create(SW_SHOWNORMAL));
    EXPECT_NE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.name);
        std::wstring shown;
        std::wstring field;
        const bool opened = test_support::RunAndDriveModal(
            [&] {
                SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Dropped(files, c))), 0);
            },
            L"#32770",
            [&](HWND viewer) {
                HWND text = GetDlgItem(viewer, IDC_TXTINIFILE);
                test_support::WaitUntil([&] { return !ControlText(text).empty(); }, std::chrono::seconds(10));
                shown = ControlText(text);
                field = ControlText(GetDlgItem(viewer, IDC_CBOINIFILE));
                SendMessageW(viewer, WM_CLOSE, 0, 0);
            });
        EXPECT_TRUE(opened) << "no viewer opened";
        EXPECT_EQ(shown, kFirstDump);
        EXPECT_EQ(field, files.first);
        EXPECT_TRUE(IsWindow(window.Handle()));
    }
}

// Whether the drop's memory is still allocated: releasing the drop (DragFinish) frees it.
bool Held(HDROP drop) { return GlobalSize(drop) != 0; }

TEST(DroppedFiles, TakingReleasesTheDropOnEveryPathOut) {
    struct Case {
        const char* name;
        std::vector<std::wstring> dropped;
        std::wstring first;
    };
    const std::wstring kLongName = L"C:\\" + std::wstring(400, L'n');
    const Case cases[] = {{"one file", {L"C:\\a.ini"}, L"C:\\a.ini"},
                          {"two files", {L"C:\\a.ini", L"C:\\b.ini"}, L"C:\\a.ini"},
                          {"no file", {}, L""},
                          {"a name longer than MAX_PATH", {kLongName}, kLongName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDROP drop = MakeDrop(c.dropped);
        ASSERT_TRUE(Held(drop));
        EXPECT_EQ(platform::TakeFirstDroppedFile(drop), c.first);
        EXPECT_FALSE(Held(drop));
    }
    // The owner taking the drop releases it also when its scope is left by a failed allocation.
    HDROP drop = MakeDrop({L"C:\\a.ini"});
    ASSERT_TRUE(Held(drop));
    try {
        const platform::UniqueDrop owner(drop);
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_FALSE(Held(drop));
}

// A system that refuses LOAD_LIBRARY_SEARCH_SYSTEM32, as one without KB2533623 does: the one load that follows
// names the system folder's full path and has the DLLs it needs looked for from there, so that nothing beside
// the program is ever looked at.
struct FallbackLoad {
    std::wstring name;
    DWORD flags;
};
std::vector<FallbackLoad> g_fallbackLoads;
int g_plainLoads = 0;

HMODULE WINAPI RefuseSearchFlag(LPCWSTR name, HANDLE, DWORD flags) {
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    g_fallbackLoads.push_back({name ? name : L"<null>", flags});
    return GetModuleHandleW(name);  // the test program imports shell32 itself: already loaded
}

HMODULE WINAPI CountPlainLoad(LPCWSTR name) {
    ++g_plainLoads;
    return GetModuleHandleW(name);
}

TEST(ShellLibraries, WithoutTheSearchFlagLoadFromTheSystemFolderByFullPath) {
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    g_fallbackLoads.clear();
    g_plainLoads = 0;
    HMODULE module = nullptr;
    {
        test_support::ImportHook refuse("kernel32.dll", "LoadLibraryExW", reinterpret_cast<void*>(&RefuseSearchFlag));
        test_support::ImportHook plain("kernel32.dll", "LoadLibraryW", reinterpret_cast<void*>(&CountPlainLoad));
        ASSERT_TRUE(refuse.Installed());
        ASSERT_TRUE(plain.Installed());
        module = platform::LoadSystemLibrary(L"shell32.dll");
    }
    ASSERT_EQ(g_fallbackLoads.size(), 1u);
    EXPECT_EQ(g_fallbackLoads.front().name, std::wstring(system, length) + L"\\shell32.dll");
    EXPECT_EQ(g_fallbackLoads.front().flags, static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
    EXPECT_EQ(g_plainLoads, 0);
    EXPECT_EQ(module, GetModuleHandleW(L"shell32.dll"));
    EXPECT_NE(module, nullptr);
}

// The test prefix's own station is the interactive one; a station made here is seen by nobody, as a service's.
TEST(WindowStation, OnlyTheInteractiveStationIsVisible) {
    EXPECT_TRUE(platform::IsOnVisibleWindowStation());
    HWINSTA own = GetProcessWindowStation();
    HWINSTA hidden = CreateWindowStationW(L"VelkarUnseenInProcess", 0, WINSTA_ALL_ACCESS, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(platform::IsVisibleWindowStation(hidden));
    ASSERT_TRUE(SetProcessWindowStation(hidden));
    EXPECT_FALSE(platform::IsOnVisibleWindowStation());
    EXPECT_TRUE(SetProcessWindowStation(own));
    EXPECT_TRUE(platform::IsOnVisibleWindowStation());
    CloseWindowStation(hidden);
    EXPECT_FALSE(platform::IsVisibleWindowStation(nullptr));
}

}  // namespace
