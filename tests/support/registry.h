#pragma once
// The test prefix's registry, seeded and cleaned with the system's reg.exe, as a person or an installer would.
#include <string>
#include <utility>

namespace test_support {

// reg.exe with the given arguments (e.g. L"add HKLM\\... /v X /t REG_SZ /d Y /f /reg:32"); true on exit 0.
bool Reg(const std::wstring& arguments);

// A registry key a test creates; the whole key is deleted at the end of the scope, even after a failed
// assertion, so tests never see each other's values. view is "32" or "64" (reg.exe's /reg: switch).
class SeededKey {
public:
    SeededKey(std::wstring key, std::wstring view = L"32") : key_(std::move(key)), view_(std::move(view)) {}
    SeededKey(const SeededKey&) = delete;
    SeededKey& operator=(const SeededKey&) = delete;
    ~SeededKey() { Reg(L"delete \"" + key_ + L"\" /f /reg:" + view_); }
    // reg.exe add of one value under this key; the rest of the arguments as reg.exe takes them.
    bool Add(const std::wstring& valueArguments) const {
        return Reg(L"add \"" + key_ + L"\" " + valueArguments + L" /f /reg:" + view_);
    }

private:
    std::wstring key_;
    std::wstring view_;
};

}  // namespace test_support
