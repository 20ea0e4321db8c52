#pragma once
// The program's run-time links: functions that an older Windows may lack, and the system DLLs that it loads only
// when it needs them, from the system folder only.
#include <windows.h>

namespace platform {

// Loads a system DLL by its bare name ("shell32.dll") from the system folder only, never beside the program, and
// the DLLs it needs from there too; nullptr when it cannot be loaded. The library stays loaded for the rest of the
// run, like an import would.
HMODULE LoadSystemLibrary(const wchar_t* library);

namespace detail {
void* FunctionAddress(HMODULE module, const char* name);  // nullptr for a null module or a missing function
}  // namespace detail

// A function looked up by name. `Function` is its pointer type: decltype(&::Name) where the SDK declares it at this
// build's target version (Windows 7), else a signature written by hand, with the reason beside it.

// From a module the process has loaded already (kernel32, user32, ntdll); nullptr when this Windows lacks it.
template <typename Function>
Function LoadedFunction(const wchar_t* module, const char* name) {
    return reinterpret_cast<Function>(detail::FunctionAddress(GetModuleHandleW(module), name));
}

// From a system DLL loaded as LoadSystemLibrary does; nullptr when the DLL or the function cannot be loaded.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function>(detail::FunctionAddress(LoadSystemLibrary(library), name));
}

// Makes every later DLL load of the process, the system DLLs' own loads on its behalf included, search the system
// folder only (SetDefaultDllDirectories). False where Windows lacks the call (Windows 7 without KB2533623): the
// search then stays as it was.
bool NarrowDllSearch();

}  // namespace platform
