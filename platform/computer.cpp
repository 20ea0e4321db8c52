#include "platform/computer.h"

#include <windows.h>

#include <cwchar>

#include "platform/system_library.h"

namespace platform {

namespace {

std::wstring ComputerName(COMPUTER_NAME_FORMAT format) {
    DWORD size = 0;
    GetComputerNameExW(format, nullptr, &size);  // fails with the size needed, terminator included
    if (size == 0) return std::wstring();
    std::wstring name(size, L'\0');
    if (!GetComputerNameExW(format, name.data(), &size)) return std::wstring();
    name.resize(size);
    return name;
}

Machine FromImageMachine(USHORT machine) {
    switch (machine) {
        case IMAGE_FILE_MACHINE_I386:
            return Machine::X86;
        case IMAGE_FILE_MACHINE_AMD64:
            return Machine::X64;
        case IMAGE_FILE_MACHINE_ARMNT:
            return Machine::Arm;
        case 0xAA64:  // IMAGE_FILE_MACHINE_ARM64
            return Machine::Arm64;
        default:
            return Machine::Unknown;
    }
}

Machine FromProcessorArchitecture(WORD architecture) {
    switch (architecture) {
        case PROCESSOR_ARCHITECTURE_INTEL:
            return Machine::X86;
        case PROCESSOR_ARCHITECTURE_AMD64:
            return Machine::X64;
        case PROCESSOR_ARCHITECTURE_ARM:
            return Machine::Arm;
        case 12:  // PROCESSOR_ARCHITECTURE_ARM64
            return Machine::Arm64;
        default:
            return Machine::Unknown;
    }
}

}  // namespace

std::wstring NetBiosComputerName() { return ComputerName(ComputerNameNetBIOS); }

std::wstring DnsComputerName() { return ComputerName(ComputerNameDnsFullyQualified); }

// GetVersionEx is shimmed to what the manifest declares.
std::optional<WindowsVersion> RealWindowsVersion() {
    using Fn = LONG(WINAPI*)(OSVERSIONINFOW*);  // typed by hand: no user-mode header of the SDK declares it
    static const Fn function = LoadedFunction<Fn>(L"ntdll.dll", "RtlGetVersion");
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!function || function(&version) != 0) return std::nullopt;
    return WindowsVersion{version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber};
}

// IsWow64Process2 (Windows 10 1709 and later) names the machine even for an x86 process on ARM64, where
// GetNativeSystemInfo answers x86; before it, GetNativeSystemInfo is right.
Machine NativeMachine() {
    // Typed by hand: wow64apiset.h declares it only for _WIN32_WINNT 0x0A00 and later, above this build's.
    using Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
    static const Fn function = LoadedFunction<Fn>(L"kernel32.dll", "IsWow64Process2");
    USHORT process = 0;
    USHORT native = 0;
    if (function && function(GetCurrentProcess(), &process, &native) && native != 0) return FromImageMachine(native);
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return FromProcessorArchitecture(info.wProcessorArchitecture);
}

std::wstring UtcNow() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    wchar_t text[32];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

}  // namespace platform
