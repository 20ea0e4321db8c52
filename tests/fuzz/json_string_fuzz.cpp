// libFuzzer target: JsonString on arbitrary UTF-16 units. The result must be one JSON string: quoted, no raw
// control character, no raw quote or backslash outside an escape, and valid UTF-8 (no encoded surrogate).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line/core/json_writer.h"

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one (overlong, surrogate, too large).
size_t Utf8Sequence(const std::string& bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    const std::string json = command_line::JsonString(text);
    if (json.size() < 2 || json.front() != '"' || json.back() != '"') std::abort();
    for (size_t i = 1; i + 1 < json.size();) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (c < 0x20 || c == '"') std::abort();
        if (c == '\\') {
            if (i + 2 >= json.size()) std::abort();
            const char next = json[i + 1];
            if (next == 'u') {
                if (i + 6 >= json.size()) std::abort();
                i += 6;
            } else if (std::string("\"\\bfnrt").find(next) != std::string::npos) {
                i += 2;
            } else {
                std::abort();
            }
            continue;
        }
        const size_t length = Utf8Sequence(json, i);
        if (length == 0) std::abort();
        i += length;
    }
    return 0;
}
