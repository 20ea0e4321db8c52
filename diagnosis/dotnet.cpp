#include "diagnosis/dotnet.h"

#include "diagnosis/core/dotnet_section.h"
#include "platform/registry.h"

namespace diagnosis {

namespace {

class SystemRegistryReader : public RegistryValueReader {
public:
    std::optional<std::wstring> Read(const std::wstring& valuePath) override {
        return platform::ReadRegistryValueText(valuePath);
    }
};

}  // namespace

std::wstring GetDotNetVersion() {
    SystemRegistryReader reader;
    return GetDotNetVersion(reader);
}

std::wstring GetDotNetSP() {
    SystemRegistryReader reader;
    return GetDotNetSP(reader);
}

}  // namespace diagnosis
