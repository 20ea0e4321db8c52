#include "platform/process_account.h"

#include <windows.h>

#include <sddl.h>

#include <vector>

#include "platform/unique.h"

namespace platform {

namespace {

// TOKEN_USER holds a pointer into the same buffer, so the buffer is sized by a first call that fails with
// ERROR_INSUFFICIENT_BUFFER and names the size.
std::vector<unsigned char> TokenUserBuffer() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    return buffer;
}

std::wstring SidText(PSID sid) {
    UniqueLocalString text;
    if (!ConvertSidToStringSidW(sid, text.Put())) return std::wstring();
    return text.Get();
}

// LookupAccountSidW's first call fails with ERROR_INSUFFICIENT_BUFFER and gives both sizes, terminators
// included. A domain account is named from the domain's answer or the logon cache, a local one from the computer.
std::wstring AccountName(PSID sid) {
    DWORD nameSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use{};
    LookupAccountSidW(nullptr, sid, nullptr, &nameSize, nullptr, &domainSize, &use);
    if (nameSize == 0) return std::wstring();
    std::wstring name(nameSize, L'\0');
    std::wstring domain(domainSize, L'\0');
    if (!LookupAccountSidW(nullptr, sid, name.data(), &nameSize, domain.data(), &domainSize, &use)) {
        return std::wstring();
    }
    name.resize(nameSize);
    domain.resize(domainSize);
    return domain.empty() ? name : domain + L"\\" + name;
}

}  // namespace

Account ProcessAccount() {
    Account account;
    std::vector<unsigned char> user = TokenUserBuffer();
    if (user.empty()) return account;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    account.sid = SidText(sid);
    account.name = AccountName(sid);
    account.serviceAccount = IsServiceAccountSid(account.sid);
    return account;
}

bool IsProcessElevated() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size)) return false;
    return elevation.TokenIsElevated != 0;
}

}  // namespace platform
