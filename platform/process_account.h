#pragma once
// The account this process runs as.
#include "platform/core/account.h"

namespace platform {

// The user of this process's token: its SID, its name as LookupAccountSidW gives it ("DOMAIN\user"; for a
// well-known account the system's own, such as "NT AUTHORITY\SYSTEM") and whether it is a service account.
// Never fails: what cannot be learned stays empty.
Account ProcessAccount();

}  // namespace platform
