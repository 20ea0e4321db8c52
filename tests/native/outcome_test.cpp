#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/core/outcome.h"

namespace platform {
namespace {

// A Win32 code is held as HRESULT_FROM_WIN32 of it and given back unchanged; an HRESULT of another facility is no
// Win32 code.
TEST(ErrorCode, HoldsOneKindOfCode) {
    struct Case {
        ErrorCode code;
        int32_t hresult;
        std::optional<uint32_t> win32;
    };
    const Case cases[] = {
        {ErrorCode(), 0, 0u},
        {ErrorCode::FromWin32(0), 0, 0u},
        {ErrorCode::FromWin32(5), static_cast<int32_t>(0x80070005u), 5u},    // ERROR_ACCESS_DENIED
        {ErrorCode::FromWin32(32), static_cast<int32_t>(0x80070020u), 32u},  // ERROR_SHARING_VIOLATION
        {ErrorCode::FromWin32(206), static_cast<int32_t>(0x800700CEu), 206u},
        {ErrorCode::FromHresult(static_cast<int32_t>(0x80070003u)), static_cast<int32_t>(0x80070003u), 3u},
        {ErrorCode::FromHresult(static_cast<int32_t>(0x80004005u)), static_cast<int32_t>(0x80004005u), std::nullopt},
        {ErrorCode::FromHresult(1), 1, std::nullopt},  // S_FALSE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hresult);
        EXPECT_EQ(c.code.Hresult(), c.hresult);
        EXPECT_EQ(c.code.Win32(), c.win32);
    }
    EXPECT_EQ(ErrorCode::FromWin32(5), ErrorCode::FromHresult(static_cast<int32_t>(0x80070005u)));
    EXPECT_NE(ErrorCode::FromWin32(5), ErrorCode::FromWin32(32));
}

TEST(Outcome, AFailureHasNoValueAndASuccessNoCode) {
    const Outcome<int> ok = Outcome<int>::Ok(7);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok.value, 7);
    EXPECT_EQ(ok.error, ErrorCode());
    const Outcome<int> failed = Outcome<int>::Fail(ErrorCode::FromWin32(2));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error.Win32(), 2u);
    EXPECT_FALSE(Outcome<void>::Fail(ErrorCode::FromWin32(0)));
    EXPECT_TRUE(Outcome<void>::Ok());
}

}  // namespace
}  // namespace platform
