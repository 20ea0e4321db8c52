#pragma once
// How the INI class reads the private-profile functions' texts: the growing buffer and a value's cleaning.
// Pure: the calls themselves come from the caller.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace config_viewer {

constexpr uint32_t kBufferStep = 2048;
// A profile function signals "may have been cut" by returning size - 1 for a single value and size - 2 for a
// list (GetPrivateProfileString documentation; Wine's profile.c does the same).
constexpr uint32_t kValueCutMargin = 1;
constexpr uint32_t kListCutMargin = 2;

struct BufferRead {
    std::string buffer;
    uint32_t count = 0;
};

// Calls `call(buffer, size)` with 2048 bytes, then 2048 more each time the count says the result may have been
// cut, repeating the whole call. Only the final, uncut buffer is returned.
template <typename Call>
BufferRead ReadGrowing(uint32_t cutMargin, Call&& call) {
    uint32_t size = kBufferStep;
    for (;;) {
        // A fresh zeroed buffer for every call: Wine's A functions leave the last byte of a cut list unwritten.
        std::string buffer(size, '\0');
        const uint32_t count = call(buffer.data(), size);
        if (count != size - cutMargin || size > UINT32_MAX - kBufferStep) {
            return {std::move(buffer), std::min(count, size)};
        }
        size += kBufferStep;
    }
}

// An entry's value as EntryRead gives it: cut at its first ';' when stripComments, then stripped of leading and
// trailing spaces (tabs stay).
std::wstring CleanValue(std::wstring value, bool stripComments);

}  // namespace config_viewer
