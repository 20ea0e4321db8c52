#pragma once
// What this computer and its Windows are: the computer's names, the Windows version, the native architecture
// and the clock. Each answer is the system's own; what cannot be learned is said beside each.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The NetBIOS name and the fully qualified DNS name (GetComputerNameExW); "" when there is none or it cannot be
// learned.
std::wstring NetBiosComputerName();
std::wstring DnsComputerName();

struct WindowsVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
};

// The version Windows itself reports (RtlGetVersion), which compatibility shims do not change; nothing when the
// call is missing or fails.
std::optional<WindowsVersion> RealWindowsVersion();

enum class Machine { X86, X64, Arm, Arm64, Unknown };

// The machine Windows runs on natively, also for a 32-bit process under emulation on ARM64.
Machine NativeMachine();

// The time now in UTC as ISO 8601 to the second, "YYYY-MM-DDThh:mm:ssZ".
std::wstring UtcNow();

}  // namespace platform
