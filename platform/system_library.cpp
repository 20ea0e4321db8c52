#include "platform/system_library.h"

#include <string>

namespace platform {

// A plain LoadLibraryW of a bare name would search the program's folder first, where a planted copy waits.
HMODULE LoadSystemLibrary(const wchar_t* library) {
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module) return module;
    // A system that refuses the search flag (before KB2533623): the system folder's full path, and the DLLs it
    // needs in turn looked for from that folder, not from the program's.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryExW((std::wstring(folder, length) + L"\\" + library).c_str(), nullptr,
                          LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* detail::FunctionAddress(HMODULE module, const char* name) {
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

// The program's own folder is where a tool run from Downloads, a USB stick or a share finds a planted DLL; the
// system DLLs load further DLLs by bare name, with the default search order, which starts there.
bool NarrowDllSearch() {
    using Fn = decltype(&::SetDefaultDllDirectories);
    const Fn function = LoadedFunction<Fn>(L"kernel32.dll", "SetDefaultDllDirectories");
    return function && function(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace platform
