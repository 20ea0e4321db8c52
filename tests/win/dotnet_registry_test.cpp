#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/path_tester_window.h"
#include "platform/registry.h"
#include "platform/unique.h"
#include "tests/support/encodings.h"
#include "tests/support/message_pump.h"
#include "tests/support/registry.h"
#include "tests/support/window_driver.h"

namespace {

using test_support::Reg;
using test_support::SeededKey;
using test_support::Utf8;

std::string Utf8(const std::optional<std::wstring>& text) { return text ? Utf8(*text) : std::string("(failed read)"); }

// The text of a value read through the program's registry read.
std::optional<std::wstring> ReadText(const std::wstring& valuePath) {
    std::optional<platform::RegistryValue> value = platform::ReadRegistryValue(valuePath);
    if (!value) return std::nullopt;
    return std::move(value->text);
}

bool KeyExists(const std::wstring& key, const std::wstring& view) {
    return Reg(L"query \"" + key + L"\" /reg:" + view);
}

// Writes raw bytes the way reg.exe cannot (no terminating NUL, an odd byte count, a huge string, a short DWORD),
// in the 32-bit view. Only the test writes; the program opens keys with query access only.
bool SetRawValue(const std::wstring& subkey, const std::wstring& name, DWORD type, const std::vector<BYTE>& bytes) {
    platform::UniqueHkey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                        key.Put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    return RegSetValueExW(key.Get(), name.c_str(), 0, type, bytes.empty() ? nullptr : bytes.data(),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text) {
    std::vector<BYTE> bytes;
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
    }
    return bytes;
}

const std::wstring kTestKey = L"HKLM\\SOFTWARE\\VelkarDotNetTest";
const std::wstring kTestPath = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\VelkarDotNetTest\\";

struct TypeCase {
    const char* name;
    std::wstring valueName;
    std::wstring addArguments;  // reg.exe add: /v, /t, /d
    std::optional<std::wstring> text;
};

TEST(DotNetRegistryRead, GivesStringsAsStoredDwordsAsDigitsAndFailsOtherTypes) {
    ASSERT_FALSE(KeyExists(kTestKey, L"32"));
    SeededKey seeded(kTestKey);
    const TypeCase cases[] = {
        {"REG_SZ version", L"Version", L"/v Version /t REG_SZ /d 2.0.50727.4927", L"2.0.50727.4927"},
        {"REG_DWORD release", L"Release", L"/v Release /t REG_DWORD /d 378389", L"378389"},
        {"REG_DWORD 0xFFFFFFFF is unsigned", L"Max", L"/v Max /t REG_DWORD /d 0xFFFFFFFF", L"4294967295"},
        {"REG_DWORD 0", L"Zero", L"/v Zero /t REG_DWORD /d 0", L"0"},
        {"release digits as REG_SZ", L"ReleaseText", L"/v ReleaseText /t REG_SZ /d 378389", L"378389"},
        {"DWORD-like REG_SZ with blanks", L"Spaced", L"/v Spaced /t REG_SZ /d \" 378389 \"", L" 378389 "},
        {"empty REG_SZ", L"Empty", L"/v Empty /t REG_SZ /d \"\"", L""},
        {"REG_EXPAND_SZ unexpanded", L"Expand", L"/v Expand /t REG_EXPAND_SZ /d %SystemRoot%\\system32",
         L"%SystemRoot%\\system32"},
        {"REG_BINARY fails", L"Binary", L"/v Binary /t REG_BINARY /d 5900", std::nullopt},
        {"REG_MULTI_SZ fails", L"Multi", L"/v Multi /t REG_MULTI_SZ /d Y\\0N", std::nullopt},
        {"REG_QWORD fails", L"Qword", L"/v Qword /t REG_QWORD /d 378389", std::nullopt},
        {"REG_NONE fails", L"None", L"/v None /t REG_NONE /d \"\"", std::nullopt},
    };
    for (const TypeCase& c : cases) ASSERT_TRUE(seeded.Add(c.addArguments)) << c.name;
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::wstring> text = ReadText(kTestPath + c.valueName);
        EXPECT_EQ(text, c.text) << Utf8(text);
        // The same read with its type: the JSON report carries a DWORD as a number, string data as a string.
        const std::optional<platform::RegistryValue> value = platform::ReadRegistryValue(kTestPath + c.valueName);
        EXPECT_EQ(value.has_value(), c.text.has_value());
        if (value) {
            EXPECT_EQ(value->dword.has_value(), c.addArguments.find(L"REG_DWORD") != std::wstring::npos);
            if (value->dword) {
                EXPECT_EQ(std::to_wstring(*value->dword), *c.text);
            }
        }
    }
}

TEST(DotNetRegistryRead, FailsForMissingKeysValuesAndOtherRoots) {
    ASSERT_FALSE(KeyExists(kTestKey, L"32"));
    SeededKey seeded(kTestKey);
    ASSERT_TRUE(seeded.Add(L"/v Version /t REG_SZ /d 4.0"));
    const struct {
        const char* name;
        std::wstring valuePath;
    } cases[] = {
        {"missing value", kTestPath + L"Missing"},
        {"missing key", kTestPath + L"NoSuchKey\\Version"},
        {"value name is the last component only", L"HKEY_LOCAL_MACHINE\\SOFTWARE\\VelkarDotNetTest"},
        {"other root", L"HKEY_CURRENT_USER\\SOFTWARE\\VelkarDotNetTest\\Version"},
        {"short root name is not resolved", L"HKLM\\SOFTWARE\\VelkarDotNetTest\\Version"},
        {"empty path", L""},
    };
    EXPECT_EQ(ReadText(kTestPath + L"Version"), std::optional<std::wstring>(L"4.0"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadText(c.valuePath), std::nullopt);
    }
}

TEST(DotNetRegistryRead, HandlesStringsOfAnyShape) {
    ASSERT_FALSE(KeyExists(kTestKey, L"32"));
    SeededKey seeded(kTestKey);
    const std::wstring subkey = L"SOFTWARE\\VelkarDotNetTest";
    std::wstring huge(1000000, L'x');
    huge.back() = L'!';
    std::vector<BYTE> odd = Utf16Bytes(L"Y");
    odd.push_back('Z');
    const struct {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
        std::optional<std::wstring> text;
    } cases[] = {
        {"REG_SZ without terminating NUL", REG_SZ, Utf16Bytes(L"Y"), L"Y"},
        {"REG_SZ with an odd byte count", REG_SZ, odd, L"Y"},
        {"REG_SZ of no bytes at all", REG_SZ, {}, L""},
        {"REG_SZ with a NUL inside stops there", REG_SZ, Utf16Bytes(std::wstring(L"Y\0N", 3)), L"Y"},
        {"REG_SZ of a million characters", REG_SZ, Utf16Bytes(huge), huge},
        {"REG_DWORD of two bytes fails", REG_DWORD, {0x01, 0x00}, std::nullopt},
        {"REG_DWORD_BIG_ENDIAN fails", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}, std::nullopt},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Raw" + std::to_wstring(index++);
        ASSERT_TRUE(SetRawValue(subkey, name, c.type, c.bytes));
        const std::optional<std::wstring> text = ReadText(kTestPath + name);
        EXPECT_EQ(text.has_value(), c.text.has_value());
        if (text && c.text) {
            EXPECT_EQ(text->size(), c.text->size());
            EXPECT_TRUE(*text == *c.text);  // no dump of a million characters on failure
        }
    }
}

// Which registry view a value path resolves in. Measured under 64-bit Wine with the x86_64 build; on 64-bit
// Windows the 32-bit view is SOFTWARE\Wow6432Node likewise (not confirmed here on Windows).
TEST(DotNetRegistryView, ReadsTheThirtyTwoBitView) {
    const struct {
        const char* name;
        std::wstring seededKey;  // as reg.exe is given it
        std::wstring view;
        std::optional<std::wstring> plainPath;    // read at SOFTWARE\VelkarDotNetTest\Marker
        std::optional<std::wstring> wow6432Path;  // read at SOFTWARE\Wow6432Node\VelkarDotNetTest\Marker
    } cases[] = {
        {"written in the 32-bit view", L"HKLM\\SOFTWARE\\VelkarDotNetTest", L"32", L"Y", L"Y"},
        {"written in the 64-bit view", L"HKLM\\SOFTWARE\\VelkarDotNetTest", L"64", std::nullopt, std::nullopt},
        {"written at Wow6432Node from the 64-bit view", L"HKLM\\SOFTWARE\\Wow6432Node\\VelkarDotNetTest", L"64", L"Y",
         L"Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(KeyExists(c.seededKey, c.view));
        SeededKey seeded(c.seededKey, c.view);
        ASSERT_TRUE(seeded.Add(L"/v Marker /t REG_SZ /d Y"));
        EXPECT_EQ(ReadText(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\VelkarDotNetTest\\Marker"), c.plainPath);
        EXPECT_EQ(ReadText(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\VelkarDotNetTest\\Marker"), c.wow6432Path);
    }
}

const std::wstring kSetupKey = L"HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup";
const std::wstring kUpdatesKey = L"HKLM\\SOFTWARE\\Microsoft\\Updates";

// The .NET keys as an installer writes them from a 32-bit process; they land in the 32-bit view.
class DotNetSeed {
public:
    DotNetSeed() : setup_(kSetupKey), updates_(kUpdatesKey) {}
    bool Add(const std::wstring& subkey, const std::wstring& valueArguments) {
        return Reg(L"add \"HKLM\\SOFTWARE\\Microsoft\\" + subkey + L"\" " + valueArguments + L" /f /reg:32");
    }

private:
    SeededKey setup_;
    SeededKey updates_;
};

std::wstring FromRuleLine(const std::wstring& report) {
    const size_t rule = report.find(L"===============.NET Versions======================");
    return rule == std::wstring::npos ? std::wstring() : report.substr(rule);
}

// The section's rules are the core's tests; here the real registry reaches the window: each kind of value the
// section reads, as a 32-bit installer writes it, and a version path left unseeded.
TEST(DotNetWindow, SysInfoShowsTheDotNetSection) {
    ASSERT_FALSE(KeyExists(kSetupKey, L"32"));
    ASSERT_FALSE(KeyExists(kUpdatesKey, L"32"));
    DotNetSeed seed;
    ASSERT_TRUE(seed.Add(L"NET Framework Setup\\NDP\\v2.0.50727", L"/v Version /t REG_SZ /d 2.0.50727.4927"));
    ASSERT_TRUE(seed.Add(L"NET Framework Setup\\NDP\\v3.5", L"/v Version /t REG_SZ /d 3.5.30729.4926"));
    ASSERT_TRUE(seed.Add(L"NET Framework Setup\\NDP\\v4\\Full", L"/v Release /t REG_DWORD /d 378389"));
    ASSERT_TRUE(seed.Add(L"Updates\\Microsoft .NET Framework 4 Client Profile\\KB2160841",
                         L"/v ThisVersionInstalled /t REG_SZ /d Y"));
    ASSERT_TRUE(seed.Add(L"Updates\\Microsoft .NET Framework 4 Extended\\KB2416472",
                         L"/v ThisVersionInstalled /t REG_SZ /d Y"));

    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    ASSERT_TRUE(window.Create(SW_SHOWNORMAL));
    HWND frame = GetDlgItem(window.Handle(), IDC_FRMAIN);
    ASSERT_NE(frame, nullptr);
    HWND report = GetDlgItem(window.Handle(), IDC_TXTPATHS);
    ASSERT_NE(report, nullptr);
    SendMessageW(GetDlgItem(frame, IDC_CHKNETVERSION), BM_CLICK, 0, 0);
    ASSERT_EQ(SendMessageW(GetDlgItem(frame, IDC_CHKNETVERSION), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(GetDlgItem(frame, IDC_CMDGETPATHS), BM_CLICK, 0, 0);
    ASSERT_TRUE(test_support::WaitUntil([&] { return !FromRuleLine(test_support::ControlText(report)).empty(); }));

    const std::wstring section = FromRuleLine(test_support::ControlText(report));
    EXPECT_EQ(section,
              L"===============.NET Versions======================\r\n"
              L".NET Framework 2.0 version:2.0.50727.4927\r\n"
              L".NET Framework 3.0 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework "
              L"Setup\\NDP\\v3.0\\Version\r\n"
              L".NET Framework 3.5 version:3.5.30729.4926\r\n"
              L".NET Framework 4.5\r\n"
              L"KB2160841  Security Update for Microsoft .NET Framework 4 Client Profile (KB2160841)\r\n"
              L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)\r\n"
              L"=================================================")
        << Utf8(section);
}

}  // namespace
