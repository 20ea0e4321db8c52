#pragma once
// The account this process runs as, and whether its token is elevated.
#include "platform/core/account.h"

namespace platform {

// The user of this process's token: its SID, its name as LookupAccountSidW gives it ("DOMAIN\user"; for a
// well-known account the system's own, such as "NT AUTHORITY\SYSTEM") and whether it is a service account.
// Never fails: what cannot be learned stays empty.
Account ProcessAccount();

// Whether this process's token is elevated (TokenElevation); false when that cannot be learned.
bool IsProcessElevated();

}  // namespace platform
