#include "command_line/system_facts.h"

#include "platform/computer.h"
#include "platform/process_account.h"
#include "velkar_version.h"

namespace command_line {

namespace {

const wchar_t* ArchitectureName(platform::Machine machine) {
    switch (machine) {
        case platform::Machine::X86:
            return L"x86";
        case platform::Machine::X64:
            return L"x64";
        case platform::Machine::Arm:
            return L"arm";
        case platform::Machine::Arm64:
            return L"arm64";
        case platform::Machine::Unknown:
            break;
    }
    return L"unknown";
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
    origin.computerName = platform::NetBiosComputerName();
    origin.dnsName = platform::DnsComputerName();
    origin.account = platform::ProcessAccount();
    origin.time = platform::UtcNow();
    return origin;
}

ReportContext ThisSystem() {
    ReportContext context;
    static_cast<DocumentOrigin&>(context) = ThisOrigin();
    if (const std::optional<platform::WindowsVersion> version = platform::RealWindowsVersion()) {
        context.windowsMajorVersion = version->major;
        context.windowsMinorVersion = version->minor;
        context.windowsBuild = version->build;
    }
    context.nativeArchitecture = ArchitectureName(platform::NativeMachine());
    context.elevated = platform::IsProcessElevated();
    return context;
}

}  // namespace command_line
