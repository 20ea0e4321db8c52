// Any type number and any bytes: RegistryDataValue never reads past the data, and what it returns keeps
// its promises (a string has no NUL and at most size/2 characters; a DWORD is 1 to 10 decimal digits).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/core/registry_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint32_t type = data[0] % 13;  // every registry type number up to REG_QWORD, and one past it
    const uint8_t* bytes = data + 1;
    const size_t count = size - 1;
    const std::optional<platform::RegistryValue> value =
        platform::RegistryDataValue(type, count ? bytes : nullptr, count);
    if (!value) return 0;
    const std::wstring* text = &value->text;
    if (type == platform::kRegString || type == platform::kRegExpandString) {
        if (value->dword || text->size() > count / 2 || text->find(L'\0') != std::wstring::npos) std::abort();
    } else if (type == platform::kRegDword) {
        if (count != 4 || !value->dword || *text != std::to_wstring(*value->dword)) std::abort();
        for (wchar_t c : *text) {
            if (c < L'0' || c > L'9') std::abort();
        }
    } else {
        std::abort();  // no other type becomes a text
    }
    return 0;
}
