#pragma once
// Move-only owners for Windows handles: every handle the program opens is closed by exactly one of these.
#include <windows.h>

namespace platform {

template <typename Traits>
class Unique {
public:
    using Type = typename Traits::Type;
    Unique() = default;
    explicit Unique(Type value) : value_(value) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : value_(other.Release()) {}
    Unique& operator=(Unique&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Unique() { Reset(); }

    Type Get() const { return value_; }
    explicit operator bool() const { return Traits::IsValid(value_); }
    Type* Put() {  // for an API's out-parameter
        Reset();
        return &value_;
    }
    Type Release() {
        Type v = value_;
        value_ = Traits::Empty();
        return v;
    }
    void Reset(Type value = Traits::Empty()) {
        if (Traits::IsValid(value_)) Traits::Close(value_);
        value_ = value;
    }

private:
    Type value_ = Traits::Empty();
};

struct HkeyTraits {
    using Type = HKEY;
    static HKEY Empty() { return nullptr; }
    static bool IsValid(HKEY k) { return k != nullptr; }
    static void Close(HKEY k) { RegCloseKey(k); }
};
using UniqueHkey = Unique<HkeyTraits>;

// CreateFileW fails with INVALID_HANDLE_VALUE, other calls with nullptr: both are empty.
struct FileHandleTraits {
    using Type = HANDLE;
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = Unique<FileHandleTraits>;

struct FindHandleTraits {
    using Type = HANDLE;
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFind = Unique<FindHandleTraits>;

struct HfontTraits {
    using Type = HFONT;
    static HFONT Empty() { return nullptr; }
    static bool IsValid(HFONT f) { return f != nullptr; }
    static void Close(HFONT f) { DeleteObject(f); }
};
using UniqueHfont = Unique<HfontTraits>;

struct HglobalTraits {
    using Type = HGLOBAL;
    static HGLOBAL Empty() { return nullptr; }
    static bool IsValid(HGLOBAL g) { return g != nullptr; }
    static void Close(HGLOBAL g) { GlobalFree(g); }
};
using UniqueHglobal = Unique<HglobalTraits>;

// GetEnvironmentStringsW's block, freed with FreeEnvironmentStringsW.
struct EnvironmentBlockTraits {
    using Type = wchar_t*;
    static wchar_t* Empty() { return nullptr; }
    static bool IsValid(wchar_t* p) { return p != nullptr; }
    static void Close(wchar_t* p) { FreeEnvironmentStringsW(p); }
};
using UniqueEnvironmentBlock = Unique<EnvironmentBlockTraits>;

// A text the system allocated for the caller with LocalAlloc (FormatMessageW's, with
// FORMAT_MESSAGE_ALLOCATE_BUFFER), freed with LocalFree.
struct LocalStringTraits {
    using Type = wchar_t*;
    static wchar_t* Empty() { return nullptr; }
    static bool IsValid(wchar_t* p) { return p != nullptr; }
    static void Close(wchar_t* p) { LocalFree(p); }
};
using UniqueLocalString = Unique<LocalStringTraits>;

// A window's device context from GetDC (a null window: the screen's), given back with ReleaseDC, which needs the
// window too. Bound to its scope: neither copied nor moved.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// An object (a font) selected into a device context for the owner's scope; the object it replaced is selected
// back at the end, before the context goes. Neither copied nor moved.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform
