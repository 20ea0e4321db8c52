#pragma once
// Helpers for tests that run under Wine against the real API: temp folders, files, child processes,
// window texts, message pumping with deadlines, and the clipboard.
//
// Starting a process, one way per purpose: RunAndWait for a helper command run to its end (reg.exe, this test
// program); RunningProgram (running_program.h) for VelkarDiag.exe or a floor driven through its windows;
// RunCommandLine (running_program.h) for VelkarDiag.exe with arguments, as a script runs it; StartProcess for
// anything else (a benchmark's timed start).
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/unique.h"

namespace test_support {

// A fresh, empty folder under the prefix's temp folder, removed with its contents at the end.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& hint = L"t");
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::wstring& Path() const { return path_; }
    std::wstring Child(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// The product folder "\Tolvek\TolvekVørk" under each of the report's three known folders (Public Documents,
// roaming application data, Documents), made for the test's length under the first `count` of them; removes
// only the levels it made, with what was put in them.
class ProductFolders {
public:
    explicit ProductFolders(size_t count = 3);
    ProductFolders(const ProductFolders&) = delete;
    ProductFolders& operator=(const ProductFolders&) = delete;
    ~ProductFolders();
    // In the report's order; empty when the known folder did not resolve.
    const std::vector<std::wstring>& Paths() const { return paths_; }

private:
    std::vector<std::wstring> paths_;
    std::vector<std::wstring> made_;
};

// A file at a full path for the length of a test: written with the bytes and attributes given, or only removed
// at the end when none are given (a file the test itself writes there). Removed even when read-only.
class TestFile {
public:
    explicit TestFile(std::wstring path) : path_(std::move(path)) {}
    TestFile(std::wstring path, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;
    ~TestFile();
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

void RemoveTree(const std::wstring& path);
bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
FILETIME LastWriteTime(const std::wstring& path);
void SetLastWriteTime(const std::wstring& path, const FILETIME& time);
// Dates a file an hour back: the profile functions re-read a file at every call while it is newer than 2.1 s,
// and keep their parsed copy between calls once it is older. The bytes stay as they are.
void AgeFile(const std::wstring& path);
// Dates a file now.
void TouchFile(const std::wstring& path);

// How a child process starts; every test and benchmark starts its processes through StartProcess.
struct ProcessStart {
    const std::wstring* environment = nullptr;  // NUL-separated, double-NUL-ended; nullptr: this process's
    std::wstring currentFolder;                 // "": this process's
    DWORD flags = 0;                            // CREATE_SUSPENDED, CREATE_NO_WINDOW, DETACHED_PROCESS, ...
    // true: the child gets exactly these standard handles (inherited), none at all where nullptr.
    bool standardHandles = false;
    HANDLE output = nullptr;
    HANDLE error = nullptr;
    std::wstring desktop;  // "station\\desktop" to start on; "": this process's
};

struct StartedProcess {
    bool created = false;            // CreateProcess succeeded
    platform::UniqueHandle process;  // none for a Unix program that Wine started
    platform::UniqueHandle thread;   // for a suspended start's ResumeThread
    DWORD id = 0;
    explicit operator bool() const { return static_cast<bool>(process); }
};

// Starts commandLine (its first item the program, quoted where needed); exePath, when not empty, names the
// program file itself. Empty handles when it could not start.
StartedProcess StartProcess(const std::wstring& exePath, const std::wstring& commandLine,
                            const ProcessStart& start = {});

// Runs a command line, waits for it, returns its exit code (or -1 when it could not start).
// environmentBlock, when given, is a NUL-separated, double-NUL-ended block.
int RunAndWait(const std::wstring& commandLine, const std::wstring* environmentBlock = nullptr,
               DWORD timeoutMs = 120000);
// reg.exe with the given arguments (e.g. L"add HKLM\\... /v X /t REG_SZ /d Y /f /reg:32"); true on exit 0.
bool Reg(const std::wstring& arguments);

// A registry key a test creates; the whole key is deleted at the end of the scope, even after a failed
// assertion, so tests never see each other's values. view is "32" or "64" (reg.exe's /reg: switch).
class SeededKey {
public:
    SeededKey(std::wstring key, std::wstring view = L"32") : key_(std::move(key)), view_(std::move(view)) {}
    SeededKey(const SeededKey&) = delete;
    SeededKey& operator=(const SeededKey&) = delete;
    ~SeededKey() { Reg(L"delete \"" + key_ + L"\" /f /reg:" + view_); }
    // reg.exe add of one value under this key; the rest of the arguments as reg.exe takes them.
    bool Add(const std::wstring& valueArguments) const {
        return Reg(L"add \"" + key_ + L"\" " + valueArguments + L" /f /reg:" + view_);
    }

private:
    std::wstring key_;
    std::wstring view_;
};

std::wstring ControlText(HWND control);
// Dispatches this thread's pending messages.
void PumpMessages();
// Pumps this thread's messages through a dialog's manager (Tab, Enter, access keys) until the predicate holds
// or the deadline passes, then dispatches what is still queued; returns the predicate's last value.
bool PumpDialogMessagesUntil(HWND dialog, const std::function<bool()>& predicate,
                             std::chrono::milliseconds deadline = std::chrono::seconds(5));
// Pumps messages until the predicate holds or the deadline passes; returns the predicate's last value.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Types the text into a control as the keyboard would, one WM_CHAR each.
void TypeChars(HWND control, const std::wstring& text);

// The clipboard's Unicode text ("" when none).
std::wstring ClipboardText();
// Empties the clipboard and puts the text there, as Unicode text or as a browser's "HTML Format" only. Returns
// the clipboard's sequence number after it, which then tells whether anyone changed the clipboard.
enum class ClipboardSeed { Text, Html };
DWORD SeedClipboard(const std::wstring& text, ClipboardSeed format = ClipboardSeed::Text);
std::vector<UINT> ClipboardFormats();

// Makes a Unix symbolic link at `link` to `target` (Windows paths on the prefix's drives) with /bin/ln; Wine
// shows such a link as what it points to. The target must exist; the call returns once Windows sees the link.
// False when it could not (not under Wine, or no link within the deadline).
bool MakeUnixLink(const std::wstring& target, const std::wstring& link);
// Removes a tree with /bin/rm, so that links inside it are removed and not followed. Returns once it is gone.
bool RemoveTreeWithoutFollowingLinks(const std::wstring& path);

// The full path of this test program, of a file in its folder, and of the VelkarDiag.exe the build puts there.
std::wstring ThisProgramPath();
std::wstring BesideThisProgram(const std::wstring& name);
std::wstring ProgramPath();

// GetShortPathNameW's form of an existing path; "" when it has none or it does not fit MAX_PATH.
std::wstring ShortPathOf(const std::wstring& path);

// Converts UTF-16 to UTF-8 for readable test failure messages.
std::string Utf8(const std::wstring& text);

// Decodes bytes of a code page (CP_UTF8, CP_ACP) to UTF-16.
std::wstring Decode(const std::string& bytes, UINT codePage);

}  // namespace test_support
