#pragma once
// Child processes. Every start goes through StartProcess, with one set of options (ProcessOptions); a helper
// serves each purpose that needs more than a start:
//   RunAndWait      a helper command run to its end for its exit code (reg.exe, this test program);
//   RunningProgram  VelkarDiag.exe or a benchmark's floor, driven through its windows (running_program.h);
//   RunCommandLine  VelkarDiag.exe with arguments, run to its end as a script runs it (running_program.h).
// StartProcess alone serves the rest: whoami.exe writing to a file, a benchmark's timed start, reports at once.
#include <windows.h>

#include <chrono>
#include <string>

#include "platform/unique.h"

namespace test_support {

enum class StandardHandles {
    Default,  // StartProcess: as CreateProcess gives them; RunCommandLine: files its run reads back
    None,     // none at all
    These,    // ProcessOptions' output and error, inherited; none where nullptr
};

// How a child process starts, for StartProcess and every helper over it.
struct ProcessOptions {
    ProcessOptions() = default;
    // Only an environment, the options most calls need: RunAndWait(line, {&block}).
    ProcessOptions(const std::wstring* block) : environment(block) {}  // NOLINT: implicit on purpose

    const std::wstring* environment = nullptr;  // NUL-separated, double-NUL-ended; nullptr: this process's
    std::wstring currentFolder;                 // "": this process's
    std::wstring desktop;                       // "station\\desktop" to start on; "": this process's
    DWORD flags = 0;  // CREATE_NO_WINDOW, DETACHED_PROCESS, ...; each helper adds the flags it needs
    StandardHandles standardHandles = StandardHandles::Default;
    HANDLE output = nullptr;  // with StandardHandles::These
    HANDLE error = nullptr;
    // How long RunAndWait and RunCommandLine let the child run before they end it.
    std::chrono::milliseconds deadline = std::chrono::seconds(120);
};

struct StartedProcess {
    bool created = false;            // CreateProcess succeeded
    platform::UniqueHandle process;  // not to be trusted for a Unix program (unix_links.cpp says why)
    platform::UniqueHandle thread;   // for a suspended start's ResumeThread
    DWORD id = 0;
    explicit operator bool() const { return static_cast<bool>(process); }
};

// A command line of a program file and its arguments: the path quoted, then the arguments as given.
std::wstring CommandLine(const std::wstring& program, const std::wstring& arguments = std::wstring());

// Starts a command line (its first item the program, quoted where needed; a bare name is searched for as
// CreateProcess searches). Empty handles when it could not start.
StartedProcess StartProcess(const std::wstring& commandLine, const ProcessOptions& options = {});

// Runs a command line without a console window, waits for it, returns its exit code; -1 when it could not
// start or outlived the options' deadline (then it is ended).
int RunAndWait(const std::wstring& commandLine, const ProcessOptions& options = {});

// A file created for writing whose handle a child inherits, as its standard output or error.
platform::UniqueHandle InheritableFile(const std::wstring& path);

// A NUL-separated, double-NUL-ended environment block from entries.
std::wstring MakeEnvironmentBlock(const std::wstring* entries, size_t count);

}  // namespace test_support
