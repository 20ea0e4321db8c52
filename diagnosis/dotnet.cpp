#include "diagnosis/dotnet.h"

#include "diagnosis/core/dotnet_section.h"
#include "platform/registry.h"

namespace diagnosis {

namespace {

class SystemRegistryReader : public RegistryValueReader {
public:
    std::optional<platform::RegistryValue> Read(const std::wstring& valuePath) override {
        return platform::ReadRegistryValue(valuePath);
    }
};

}  // namespace

DotNetFacts ReadDotNetFacts() {
    SystemRegistryReader reader;
    return ReadDotNetFacts(reader);
}

}  // namespace diagnosis
