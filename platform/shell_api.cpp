#include "platform/shell_api.h"

#include <commctrl.h>

#include "platform/system_library.h"

namespace platform {

namespace {

// CLSIDFromString and SHGetKnownFolderPath; E_FAIL when they cannot be loaded.
HRESULT ClsidFromString(const wchar_t* text, CLSID* clsid) {
    using Fn = decltype(&::CLSIDFromString);
    static const Fn function = SystemFunction<Fn>(L"ole32.dll", "CLSIDFromString");
    return function ? function(text, clsid) : E_FAIL;
}

HRESULT GetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path) {
    using Fn = decltype(&::SHGetKnownFolderPath);
    static const Fn function = SystemFunction<Fn>(L"shell32.dll", "SHGetKnownFolderPath");
    if (path) *path = nullptr;
    return function ? function(id, flags, token, path) : E_FAIL;
}

}  // namespace

void CoTaskMemStringTraits::Close(PWSTR p) {
    using Fn = decltype(&::CoTaskMemFree);
    static const Fn function = SystemFunction<Fn>(L"ole32.dll", "CoTaskMemFree");
    if (function) function(p);
}

Outcome<std::wstring> KnownFolderPath(const wchar_t* guidText) {
    CLSID folderId{};
    HRESULT result = ClsidFromString(guidText, &folderId);
    if (result != S_OK) return Outcome<std::wstring>::Fail(ErrorCode::FromHresult(result));
    UniqueCoTaskMemString path;  // the shell's buffer, freed on every path out
    result = GetKnownFolderPath(folderId, 0, nullptr, path.Put());
    if (result != S_OK) return Outcome<std::wstring>::Fail(ErrorCode::FromHresult(result));
    if (!path || path.Get()[0] == L'\0') return Outcome<std::wstring>::Fail(ErrorCode::FromWin32(ERROR_PATH_NOT_FOUND));
    return Outcome<std::wstring>::Ok(path.Get());
}

void DropTraits::Close(HDROP d) {
    using Fn = decltype(&::DragFinish);
    static const Fn function = SystemFunction<Fn>(L"shell32.dll", "DragFinish");
    if (function) function(d);
}

std::wstring TakeFirstDroppedFile(HDROP drop) {
    using Fn = decltype(&::DragQueryFileW);
    static const Fn query = SystemFunction<Fn>(L"shell32.dll", "DragQueryFileW");
    const UniqueDrop owner(drop);  // released on every path out, a failed allocation's included
    std::wstring file;
    if (query && owner && query(owner.Get(), 0xFFFFFFFF, nullptr, 0) > 0) {
        // The length without the terminating NUL; the name may be longer than MAX_PATH.
        file.resize(query(owner.Get(), 0, nullptr, 0) + 1);
        file.resize(query(owner.Get(), 0, file.data(), static_cast<UINT>(file.size())));
    }
    return file;
}

bool InitializeCommonControls() {
    using Fn = decltype(&::InitCommonControlsEx);
    // The process's activation context, made from the manifest at start, redirects the name to version 6. Where
    // the search flag is refused and the system folder's full path is loaded instead, that redirection may not
    // apply: the window then works with version 5's controls.
    static const Fn function = SystemFunction<Fn>(L"comctl32.dll", "InitCommonControlsEx");
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    return function && function(&controls);
}

}  // namespace platform
