#include "diagnosis/dotnet.h"

#include "diagnosis/core/dotnet_section.h"
#include "platform/registry.h"

namespace diagnosis {

namespace {

class SystemRegistryReader : public RegistryValueReader {
public:
    std::optional<std::wstring> Read(const std::wstring& valuePath) override {
        std::optional<RegistryValue> value = ReadValue(valuePath);
        if (!value) return std::nullopt;
        return std::move(value->text);
    }
    std::optional<RegistryValue> ReadValue(const std::wstring& valuePath) override {
        std::optional<platform::RegistryValueData> data = platform::ReadRegistryValue(valuePath);
        if (!data) return std::nullopt;
        return RegistryValue{std::move(data->text), data->isDword};
    }
};

}  // namespace

DotNetFacts ReadDotNetFacts() {
    SystemRegistryReader reader;
    return ReadDotNetFacts(reader);
}

}  // namespace diagnosis
