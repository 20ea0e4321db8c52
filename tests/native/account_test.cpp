#include <gtest/gtest.h>

#include <string>

#include "platform/core/account.h"

namespace platform {
namespace {

TEST(IsServiceAccountSid, TheSystemsOwnAccountsAndNoPersons) {
    const struct {
        const wchar_t* sid;
        bool service;
    } cases[] = {
        {L"S-1-5-18", true},                                                        // SYSTEM (LocalSystem)
        {L"S-1-5-19", true},                                                        // LOCAL SERVICE
        {L"S-1-5-20", true},                                                        // NETWORK SERVICE
        {L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", true},  // NT SERVICE\TrustedInstaller
        {L"S-1-5-82-3006700770-424185619-1745488364-794895919-4004696415", true},   // IIS APPPOOL\DefaultAppPool
        {L"S-1-5-21-1004336348-1177238915-682003330-1001", false},                  // a person's account
        {L"S-1-5-21-1004336348-1177238915-682003330-500", false},                   // the built-in Administrator
        {L"S-1-5-21-0-0-0-1000", false},                                            // Wine's user
        {L"S-1-5-32-544", false},                                                   // a group (Administrators)
        {L"S-1-5-180", false},
        {L"S-1-5-18-1", false},
        {L"S-1-5-80", false},  // the service authority, no service
        {L"S-1-5-80-", false},
        {L"s-1-5-18", false},  // ConvertSidToStringSidW writes "S"
        {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.sid)));
        EXPECT_EQ(IsServiceAccountSid(c.sid), c.service);
    }
}

}  // namespace
}  // namespace platform
