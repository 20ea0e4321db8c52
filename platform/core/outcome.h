#pragma once
// The result of a system call that can fail: the value, or the system's code for why there is none.
// Pure: no <windows.h>. Each function that returns one says which kind of code it keeps: a Win32 error
// code (GetLastError) or an HRESULT. What the user is shown of a failure is the caller's decision.
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

template <typename T>
struct Outcome {
    std::optional<T> value;
    uint32_t error = 0;  // 0 when there is a value

    static Outcome Ok(T v) { return {std::move(v), 0}; }
    static Outcome Fail(uint32_t code) { return {std::nullopt, code}; }
    explicit operator bool() const { return value.has_value(); }
};

// A call with nothing to return but whether it worked.
template <>
struct Outcome<void> {
    bool ok = true;
    uint32_t error = 0;  // 0 when ok

    static Outcome Ok() { return {true, 0}; }
    static Outcome Fail(uint32_t code) { return {false, code}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
