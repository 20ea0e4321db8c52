#pragma once
// The result of a system call that can fail: the value, or the system's code for why there is none. Pure: no
// <windows.h>. What the user is shown of a failure is the caller's decision.
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

// A failure's code, always an HRESULT: a Win32 error code (GetLastError) is held as HRESULT_FROM_WIN32 of it, so
// that no code can be taken for the other kind. Outcomes of the program's own, such as a file that another program
// holds open, are values of their own and never a code.
class ErrorCode {
public:
    constexpr ErrorCode() = default;  // S_OK: no failure

    static constexpr ErrorCode FromWin32(uint32_t code) {
        // HRESULT_FROM_WIN32: 0 stays 0; any other code takes FACILITY_WIN32 (7) and the failure bit.
        return ErrorCode(code == 0 ? 0u : (code & 0xFFFFu) | (7u << 16) | 0x80000000u);
    }
    static constexpr ErrorCode FromHresult(int32_t hresult) { return ErrorCode(static_cast<uint32_t>(hresult)); }

    constexpr int32_t Hresult() const { return static_cast<int32_t>(bits_); }
    // The Win32 error code the HRESULT was made from (0 for S_OK); nothing for an HRESULT of another facility.
    constexpr std::optional<uint32_t> Win32() const {
        if (bits_ == 0) return 0u;
        if ((bits_ & 0xFFFF0000u) == 0x80070000u) return bits_ & 0xFFFFu;
        return std::nullopt;
    }
    constexpr bool operator==(const ErrorCode& other) const { return bits_ == other.bits_; }
    constexpr bool operator!=(const ErrorCode& other) const { return bits_ != other.bits_; }

private:
    constexpr explicit ErrorCode(uint32_t bits) : bits_(bits) {}
    uint32_t bits_ = 0;
};

template <typename T>
struct Outcome {
    std::optional<T> value;
    ErrorCode error;  // S_OK when there is a value

    static Outcome Ok(T v) { return {std::move(v), ErrorCode()}; }
    static Outcome Fail(ErrorCode code) { return {std::nullopt, code}; }
    explicit operator bool() const { return value.has_value(); }
};

// A call with nothing to return but whether it worked.
template <>
struct Outcome<void> {
    bool ok = true;
    ErrorCode error;  // S_OK when ok

    static Outcome Ok() { return {true, ErrorCode()}; }
    static Outcome Fail(ErrorCode code) { return {false, code}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
