#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"
#include "tests/support/unix_links.h"

namespace {

using test_support::Utf8;

// What a folder tree holds: every file's path, bytes and time stamps, every folder's path.
struct Entry {
    std::wstring path;
    std::string bytes;
    ULONGLONG created = 0;
    ULONGLONG written = 0;
    bool operator==(const Entry& other) const {
        return path == other.path && bytes == other.bytes && created == other.created && written == other.written;
    }
};

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void Collect(const std::wstring& folder, const std::wstring& relative, std::vector<Entry>& entries) {
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW((folder + relative + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        Entry entry;
        entry.path = relative + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            entries.push_back(entry);
            Collect(folder, entry.path, entries);
            continue;
        }
        entry.bytes = test_support::ReadBytes(folder + entry.path);
        entry.created = Ticks(data.ftCreationTime);
        entry.written = Ticks(data.ftLastWriteTime);
        entries.push_back(entry);
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

std::vector<Entry> Snapshot(const std::wstring& folder) {
    std::vector<Entry> entries;
    Collect(folder, L"", entries);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

std::string Describe(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) text += Utf8(entry.path) + " (" + std::to_string(entry.bytes.size()) + ") ";
    return text;
}

// Acts once, right after the next CloseHandle that this program makes: the moment between the probe's close of
// its file and anything it does next, when another user could swap a folder for a link.
using CloseHandleFn = decltype(&::CloseHandle);
CloseHandleFn g_closeHandle = nullptr;
const std::function<void()>* g_afterClose = nullptr;

BOOL WINAPI CloseThenAct(HANDLE handle) {
    const BOOL closed = g_closeHandle(handle);
    if (const auto* act = std::exchange(g_afterClose, nullptr)) (*act)();
    return closed;
}

struct Folders {
    std::wstring product;  // the folder the probe is given
    std::wstring outside;  // somewhere else, never to be touched
    std::wstring aside;    // where a swapped-out product folder goes
};

struct LinkCase {
    const char* name;
    std::function<bool(const Folders&)> arrange;
    std::function<void(const Folders&)> afterClose;  // empty: nothing happens while the probe runs
    bool writable;
};

// The product folder as it really is after the probe: set aside by a swap, or where it was.
std::wstring RealProductFolder(const LinkCase& c, const Folders& folders) {
    return c.afterClose ? folders.aside : folders.product;
}

TEST(WriteProbe, LinksNeverLetItTouchAnythingOutsideTheProductFolder) {
    using test_support::MakeUnixLink;
    using test_support::WriteBytes;
    const LinkCase cases[] = {
        {"file.txt is a link to a file outside",
         [](const Folders& f) {
             WriteBytes(f.outside + L"\\notes.txt", "someone's notes\r\n");
             return CreateDirectoryW(f.product.c_str(), nullptr) &&
                    MakeUnixLink(f.outside + L"\\notes.txt", f.product + L"\\file.txt");
         },
         {},
         true},
        // Windows opens the dangling link itself for writing (true); Wine cannot open it at all.
        {"file.txt is a dangling link",
         [](const Folders& f) {
             WriteBytes(f.outside + L"\\gone.txt", "soon gone");
             const bool made = CreateDirectoryW(f.product.c_str(), nullptr) &&
                               MakeUnixLink(f.outside + L"\\gone.txt", f.product + L"\\file.txt");
             return made && DeleteFileW((f.outside + L"\\gone.txt").c_str());
         },
         {},
         false},
        {"the product folder is a link to a folder outside",
         [](const Folders& f) {
             const std::wstring real = f.outside + L"\\real";
             const bool made = CreateDirectoryW(real.c_str(), nullptr) != FALSE;
             WriteBytes(real + L"\\bystander.txt", "left alone");
             return made && MakeUnixLink(real, f.product);
         },
         {},
         true},
        {"the product folder is swapped for a link to a folder outside once the probe's file is closed",
         [](const Folders& f) {
             WriteBytes(f.outside + L"\\file.txt", "another user's file.txt");
             return CreateDirectoryW(f.product.c_str(), nullptr) != FALSE;
         },
         [](const Folders& f) {
             MoveFileW(f.product.c_str(), f.aside.c_str());
             MakeUnixLink(f.outside, f.product);
         },
         true},
    };
    test_support::ImportHook hook("kernel32.dll", "CloseHandle", reinterpret_cast<void*>(&CloseThenAct));
    ASSERT_TRUE(hook.Installed());
    g_closeHandle = reinterpret_cast<CloseHandleFn>(hook.Original());
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder root(L"probe");
        const Folders folders{root.Child(L"product"), root.Child(L"outside"), root.Child(L"aside")};
        ASSERT_TRUE(CreateDirectoryW(folders.outside.c_str(), nullptr));
        ASSERT_TRUE(c.arrange(folders));
        const std::vector<Entry> outsideBefore = Snapshot(folders.outside);
        const std::vector<Entry> productBefore = Snapshot(folders.product);

        const std::function<void()> act = [&] { c.afterClose(folders); };
        if (c.afterClose) g_afterClose = &act;
        const bool writable = platform::ProbeFolderWritable(folders.product, L"file.txt");
        const bool acted = g_afterClose == nullptr;
        g_afterClose = nullptr;

        EXPECT_TRUE(acted);
        EXPECT_EQ(writable, c.writable);
        const std::vector<Entry> outsideAfter = Snapshot(folders.outside);
        EXPECT_TRUE(outsideAfter == outsideBefore) << Describe(outsideBefore) << "-> " << Describe(outsideAfter);
        const std::vector<Entry> productAfter = Snapshot(RealProductFolder(c, folders));
        EXPECT_TRUE(productAfter == productBefore) << Describe(productBefore) << "-> " << Describe(productAfter);
        EXPECT_TRUE(test_support::RemoveTreeWithoutFollowingLinks(root.Path()));
    }
}

// The holder of a file.txt lets it go at the probe's first pause: a release that comes while the probe waits,
// whatever the machine's speed.
using SleepFn = decltype(&::Sleep);
SleepFn g_sleep = nullptr;
HANDLE g_heldUntilFirstPause = nullptr;
int g_pauses = 0;

void WINAPI ReleaseAtFirstPause(DWORD milliseconds) {
    if (++g_pauses == 1 && g_heldUntilFirstPause) CloseHandle(std::exchange(g_heldUntilFirstPause, nullptr));
    g_sleep(milliseconds);
}

// file.txt held by someone else when the probe starts, the way another probe holds its own (no sharing, gone on
// close) or the way a program keeps a file locked.
struct HeldCase {
    const char* name;
    DWORD flags;           // of the holder's handle
    bool releasedAtPause;  // false: held until the probe has judged
    bool writable;
    bool fileLeftAfter;  // a file.txt is there once the holder is done
};

TEST(WriteProbe, WaitsForAnotherProbesFileButJudgesALockedOne) {
    const HeldCase cases[] = {
        {"another probe's file, gone while the probe waits", FILE_FLAG_DELETE_ON_CLOSE, true, true, false},
        {"a file kept locked past the bound", 0, false, false, true},
    };
    test_support::ImportHook hook("kernel32.dll", "Sleep", reinterpret_cast<void*>(&ReleaseAtFirstPause));
    ASSERT_TRUE(hook.Installed());
    g_sleep = reinterpret_cast<SleepFn>(hook.Original());
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder(L"held");
        const std::wstring file = folder.Child(L"file.txt");
        HANDLE held = CreateFileW(file.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | c.flags, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        g_pauses = 0;
        g_heldUntilFirstPause = c.releasedAtPause ? held : nullptr;
        EXPECT_EQ(platform::ProbeFolderWritable(folder.Path(), L"file.txt"), c.writable);
        EXPECT_GT(g_pauses, 0);  // it waited, rather than judging at once
        if (!c.releasedAtPause) CloseHandle(held);
        EXPECT_EQ(g_heldUntilFirstPause, nullptr);
        EXPECT_EQ(test_support::FileExists(file), c.fileLeftAfter);
    }
}

}  // namespace
