#include "command_line/system_facts.h"

#include <windows.h>

#include <cwchar>

#include "platform/process_account.h"
#include "platform/unique.h"
#include "velkar_version.h"

namespace command_line {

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

// RtlGetVersion reports the real version; GetVersionEx is shimmed to what the manifest declares.
void WindowsVersion(ReportContext* context) {
    using Fn = LONG(WINAPI*)(OSVERSIONINFOW*);  // typed by hand: no user-mode header of the SDK declares it
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto function =
        ntdll ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))) : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!function || function(&version) != 0) return;
    context->windowsMajorVersion = version.dwMajorVersion;
    context->windowsMinorVersion = version.dwMinorVersion;
    context->windowsBuild = version.dwBuildNumber;
}

const wchar_t* MachineName(USHORT machine) {
    switch (machine) {
        case IMAGE_FILE_MACHINE_I386:
            return L"x86";
        case IMAGE_FILE_MACHINE_AMD64:
            return L"x64";
        case IMAGE_FILE_MACHINE_ARMNT:
            return L"arm";
        case 0xAA64:
            return L"arm64";  // IMAGE_FILE_MACHINE_ARM64
        default:
            return L"unknown";
    }
}

// IsWow64Process2 (Windows 10 1709 and later) names the machine even for an x86 process on ARM64, where
// GetNativeSystemInfo answers x86; before it, GetNativeSystemInfo is right.
std::wstring NativeArchitecture() {
    // Typed by hand: wow64apiset.h declares it only for _WIN32_WINNT 0x0A00 and later, above this build's.
    using Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const auto function =
        kernel32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, "IsWow64Process2"))) : nullptr;
    USHORT process = 0;
    USHORT native = 0;
    if (function && function(GetCurrentProcess(), &process, &native) && native != 0) return MachineName(native);
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    switch (info.wProcessorArchitecture) {
        case PROCESSOR_ARCHITECTURE_INTEL:
            return L"x86";
        case PROCESSOR_ARCHITECTURE_AMD64:
            return L"x64";
        case PROCESSOR_ARCHITECTURE_ARM:
            return L"arm";
        case 12:
            return L"arm64";  // PROCESSOR_ARCHITECTURE_ARM64
        default:
            return L"unknown";
    }
}

bool IsElevated() {
    platform::UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size)) return false;
    return elevation.TokenIsElevated != 0;
}

std::wstring UtcNow() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    wchar_t text[32];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// This build's name, version and architecture.
ProgramIdentity ThisProgram() {
#ifdef _WIN64
    const wchar_t* architecture = L"x64";
#else
    const wchar_t* architecture = L"x86";
#endif
    return {L"" VELKAR_PRODUCT_NAME, L"" VELKAR_VERSION, architecture};
}

}  // namespace

DocumentOrigin ThisOrigin() {
    DocumentOrigin origin;
    origin.program = ThisProgram();
    origin.computerName = ComputerName(ComputerNameNetBIOS);
    origin.dnsName = ComputerName(ComputerNameDnsFullyQualified);
    origin.account = platform::ProcessAccount();
    origin.time = UtcNow();
    return origin;
}

ReportContext ThisSystem() {
    ReportContext context;
    static_cast<DocumentOrigin&>(context) = ThisOrigin();
    WindowsVersion(&context);
    context.nativeArchitecture = NativeArchitecture();
    context.elevated = IsElevated();
    return context;
}

}  // namespace command_line
