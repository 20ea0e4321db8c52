// The program run from a folder that holds a planted DLL, as from Downloads, a USB stick or a share: after its
// start, a load by the DLL's bare name in its process searches the system folder only.
#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <string>

#include "platform/unique.h"
#include "tests/support/files.h"
#include "tests/support/running_program.h"

namespace {

using test_support::RunningProgram;

constexpr const wchar_t* kPlanted = L"velkar_planted.dll";

bool HasModule(DWORD processId, const std::wstring& name) {
    platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    if (!snapshot || !Module32FirstW(snapshot.Get(), &module)) return false;
    do {
        if (lstrcmpiW(module.szModule, name.c_str()) == 0) return true;
    } while (Module32NextW(snapshot.Get(), &module));
    return false;
}

// A plain LoadLibraryW(library) made in the program's process by a thread of its own; whether the planted DLL is
// loaded there afterwards. kernel32 lies at the same address in every process of this session.
bool LoadInProgram(const RunningProgram& program, const std::wstring& library) {
    const size_t bytes = (library.size() + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(program.Process(), nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote || !WriteProcessMemory(program.Process(), remote, library.c_str(), bytes, nullptr)) return false;
    const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    platform::UniqueHandle thread(CreateRemoteThread(program.Process(), nullptr, 0, loadLibrary, remote, 0, nullptr));
    const bool ended = thread && WaitForSingleObject(thread.Get(), 60000) == WAIT_OBJECT_0;
    VirtualFreeEx(program.Process(), remote, 0, MEM_RELEASE);
    return ended && HasModule(program.ProcessId(), kPlanted);
}

// The window's start and the viewer's start with a lone INI file, which loads more of the system's DLLs.
TEST(DllSearchEndToEnd, APlantedDllBesideTheProgramIsNotFoundByItsName) {
    test_support::TempFolder folder(L"planted");
    const std::wstring exe = folder.Child(L"VelkarDiag.exe");
    const std::wstring planted = folder.Child(kPlanted);
    ASSERT_TRUE(CopyFileW(test_support::ProgramPath().c_str(), exe.c_str(), TRUE));
    ASSERT_TRUE(CopyFileW(test_support::BesideThisProgram(kPlanted).c_str(), planted.c_str(), TRUE));
    const test_support::TestFile ini(folder.Child(L"lone.ini"), "[Section]\r\nKey=Value\r\n");
    struct Case {
        const char* name;
        std::wstring arguments;
    };
    const Case cases[] = {{"window", L""}, {"viewer", L"\"" + ini.Path() + L"\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram program(test_support::CommandLine(exe, c.arguments));
        ASSERT_TRUE(program.Started());
        ASSERT_NE(program.MainWindow(), nullptr);
        if (!c.arguments.empty()) {
            ASSERT_NE(program.WaitForDialog(), nullptr);
        }
        EXPECT_FALSE(LoadInProgram(program, kPlanted));
        // The file itself loads: only the search by its name leaves it out.
        EXPECT_TRUE(LoadInProgram(program, planted));
    }
}

}  // namespace
