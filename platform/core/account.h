#pragma once
// The account a process runs as, and which accounts are Windows' own service accounts. Pure: no <windows.h>.
#include <string>
#include <string_view>

namespace platform {

struct Account {
    std::wstring name;            // "DOMAIN\user"; "" when no name is found for the SID
    std::wstring sid;             // "S-1-5-21-..."; "" when the process's token could not be read
    bool serviceAccount = false;  // IsServiceAccountSid(sid)
};

// Whether the SID, in its string form, is SYSTEM (S-1-5-18), LOCAL SERVICE (S-1-5-19), NETWORK SERVICE
// (S-1-5-20), a service's virtual account (S-1-5-80-...) or an IIS application pool (S-1-5-82-...): the accounts
// that services and management tools run programs as, whose profile is no person's.
bool IsServiceAccountSid(std::wstring_view sid);

}  // namespace platform
