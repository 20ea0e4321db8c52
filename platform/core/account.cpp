#include "platform/core/account.h"

#include "platform/core/text.h"

namespace platform {

bool IsServiceAccountSid(std::wstring_view sid) {
    for (const std::wstring_view whole : {L"S-1-5-18", L"S-1-5-19", L"S-1-5-20"}) {
        if (sid == whole) return true;
    }
    for (const std::wstring_view start : {L"S-1-5-80-", L"S-1-5-82-"}) {
        if (sid.size() > start.size() && StartsWith(sid, start)) return true;
    }
    return false;
}

}  // namespace platform
