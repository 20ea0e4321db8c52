#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "diagnosis/core/dotnet_section.h"

namespace diagnosis {
namespace {

// Answers from a map (a missing entry is a failed read) and records every path asked, in order.
class MapReader : public RegistryValueReader {
public:
    explicit MapReader(std::map<std::wstring, std::wstring> values) : values_(std::move(values)) {}
    std::optional<platform::RegistryValue> Read(const std::wstring& valuePath) override {
        asked.push_back(valuePath);
        const auto found = values_.find(valuePath);
        if (found == values_.end()) return std::nullopt;
        return platform::RegistryValue{found->second, std::nullopt};
    }
    std::vector<std::wstring> asked;

private:
    std::map<std::wstring, std::wstring> values_;
};

const std::wstring kV20 = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727\\Version";
const std::wstring kV30 = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.0\\Version";
const std::wstring kV35 = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.5\\Version";
const std::wstring kRelease = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full\\Release";

// The 16 update value paths, in reading order.
const std::wstring kUpdatePaths[16] = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2160841\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2446708\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2468871\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2468871v2\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2478663\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2518870\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2533523\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2539636\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2572078\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2633870\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
    L"Profile\\KB2656351\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 "
    L"Extended\\KB2416472\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 "
    L"Extended\\KB2468871\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 "
    L"Extended\\KB2487367\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 "
    L"Extended\\KB2533523\\ThisVersionInstalled",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 "
    L"Extended\\KB2656351\\ThisVersionInstalled",
};
const std::wstring& Row(int number) { return kUpdatePaths[number - 1]; }

// The three version lines when no version value can be read: each shows its own value path.
const std::wstring kNoVersions =
    L".NET Framework 2.0 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework "
    L"Setup\\NDP\\v2.0.50727\\Version\r\n"
    L".NET Framework 3.0 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.0\\Version\r\n"
    L".NET Framework 3.5 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.5\\Version\r\n";
const std::wstring kVersions =
    L".NET Framework 2.0 version:2.0.50727.4927\r\n.NET Framework 3.0 version:3.0.30729.4926\r\n"
    L".NET Framework 3.5 version:3.5.30729.4926\r\n";
const std::map<std::wstring, std::wstring> kVersionValues = {
    {kV20, L"2.0.50727.4927"}, {kV30, L"3.0.30729.4926"}, {kV35, L"3.5.30729.4926"}};

const std::wstring kLine1 = L"KB2160841  Security Update for Microsoft .NET Framework 4 Client Profile (KB2160841)";
const std::wstring kLine2 = L"KB2446708  Security Update for Microsoft .NET Framework 4 Client Profile (KB2446708)";
const std::wstring kLine3 = L"KB2468871  Update for Microsoft .NET Framework 4 Client Profile (KB2468871)";
const std::wstring kLine12 = L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)";
const std::wstring kLine16 = L"KB2656351  Security Update for Microsoft .NET Framework 4 Extended (KB2656351)";
const std::wstring kAllSixteen =
    L"KB2160841  Security Update for Microsoft .NET Framework 4 Client Profile (KB2160841)\r\n"
    L"KB2446708  Security Update for Microsoft .NET Framework 4 Client Profile (KB2446708)\r\n"
    L"KB2468871  Update for Microsoft .NET Framework 4 Client Profile (KB2468871)\r\n"
    L"KB2468871v2  Update for Microsoft .NET Framework 4 Client Profile (KB2468871v2)\r\n"
    L"KB2478663  Security Update for Microsoft .NET Framework 4 Client Profile (KB2478663)\r\n"
    L"KB2518870  Security Update for Microsoft .NET Framework 4 Client Profile (KB2518870)\r\n"
    L"KB2533523  Update for Microsoft .NET Framework 4 Client Profile (KB2533523)\r\n"
    L"KB2539636  Security Update for Microsoft .NET Framework 4 Client Profile (KB2539636)\r\n"
    L"KB2572078  Security Update for Microsoft .NET Framework 4 Client Profile (KB2572078)\r\n"
    L"KB2633870  Security Update for Microsoft .NET Framework 4 Client Profile (KB2633870)\r\n"
    L"KB2656351  Security Update for Microsoft .NET Framework 4 Client Profile (KB2656351)\r\n"
    L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)\r\n"
    L"KB2468871  Update for Microsoft .NET Framework 4 Extended (KB2468871)\r\n"
    L"KB2487367  Security Update for Microsoft .NET Framework 4 Extended (KB2487367)\r\n"
    L"KB2533523  Update for Microsoft .NET Framework 4 Extended (KB2533523)\r\n"
    L"KB2656351  Security Update for Microsoft .NET Framework 4 Extended (KB2656351)";

std::map<std::wstring, std::wstring> With(std::map<std::wstring, std::wstring> values,
                                          const std::map<std::wstring, std::wstring>& more) {
    values.insert(more.begin(), more.end());
    return values;
}

std::map<std::wstring, std::wstring> AllUpdates() {
    std::map<std::wstring, std::wstring> values;
    for (const std::wstring& path : kUpdatePaths) values[path] = L"Y";
    return values;
}

struct SectionCase {
    const char* name;
    std::map<std::wstring, std::wstring> values;
    std::wstring section;  // what GetDotNetVersion returns
    std::wstring updates;  // what GetDotNetSP returns
};

const SectionCase kSectionCases[] = {
    {"nothing present: the three path lines", {}, kNoVersions, L""},
    {"versions present, nothing else", kVersionValues, kVersions, L""},
    {"empty version string shows nothing behind the colon",
     {{kV20, L""}},
     L".NET Framework 2.0 version:\r\n"
     L".NET Framework 3.0 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.0\\Version\r\n"
     L".NET Framework 3.5 version:HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.5\\Version\r\n",
     L""},
    {"release 378389, the first 4.5 row", With(kVersionValues, {{kRelease, L"378389"}}),
     kVersions + L".NET Framework 4.5", L""},
    {"release 378758, the longest line",
     {{kRelease, L"378758"}},
     kNoVersions + L".NET Framework 4.5.1 installed on Windows 8, Windows 7 SP1, or Windows Vista SP2",
     L""},
    {"release 394802",
     {{kRelease, L"394802"}},
     kNoVersions + L".NET Framework 4.6.2 installed on Windows 10 Anniversary Update",
     L""},
    {"release above the last row is not taken for the newest", With(kVersionValues, {{kRelease, L"461808"}}), kVersions,
     L""},
    {"release not in the table", {{kRelease, L"378390"}}, kNoVersions, L""},
    {"release with a blank is not a number of the table", {{kRelease, L"378389 "}}, kNoVersions, L""},
    {"release with a leading zero", {{kRelease, L"0378389"}}, kNoVersions, L""},
    {"release 460805 and no update: ends without CR LF", With(kVersionValues, {{kRelease, L"460805"}}),
     kVersions + L".NET Framework 4.7 installed on all other Windows OS versions", L""},
    {"only row 1", {{Row(1), L"Y"}}, kNoVersions + kLine1, kLine1},
    {"only row 2: leading CR LF, one empty line after the versions",
     {{Row(2), L"Y"}},
     kNoVersions + L"\r\n" + kLine2,
     L"\r\n" + kLine2},
    {"rows 1 and 16",
     {{Row(1), L"Y"}, {Row(16), L"Y"}},
     kNoVersions + kLine1 + L"\r\n" + kLine16,
     kLine1 + L"\r\n" + kLine16},
    {"all 16 rows", AllUpdates(), kNoVersions + kAllSixteen, kAllSixteen},
    {"4.x line and row 1: one CR LF between them",
     {{kRelease, L"378389"}, {Row(1), L"Y"}},
     kNoVersions + L".NET Framework 4.5\r\n" + kLine1,
     kLine1},
    {"4.x line and only later rows: no empty line",
     {{kRelease, L"379893"}, {Row(3), L"Y"}, {Row(12), L"Y"}},
     kNoVersions + L".NET Framework 4.5.2\r\n" + kLine3 + L"\r\n" + kLine12,
     L"\r\n" + kLine3 + L"\r\n" + kLine12},
    {"4.x line and all 16 rows", With(AllUpdates(), {{kRelease, L"460798"}}),
     kNoVersions + L".NET Framework 4.7 installed on Windows 10 Creators Update\r\n" + kAllSixteen, kAllSixteen},
    {"no 4.x line, row 1 absent, a later row present: the empty line", With(kVersionValues, {{Row(12), L"Y"}}),
     kVersions + L"\r\n" + kLine12, L"\r\n" + kLine12},
    {"KB2468871 under Client Profile only: row 3, not row 13",
     {{L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\Microsoft .NET Framework 4 Client "
       L"Profile\\KB2468871\\ThisVersionInstalled",
       L"Y"}},
     kNoVersions + L"\r\n" + kLine3,
     L"\r\n" + kLine3},
    {"markers other than exactly Y do not count",
     {{Row(1), L"y"}, {Row(2), L"Y "}, {Row(3), L"1"}, {Row(4), L"N"}, {Row(5), L""}, {Row(6), L" Y"}},
     kNoVersions,
     L""},
    {"row 1 as y, row 2 as Y: row 2 stays on its own line",
     {{Row(1), L"y"}, {Row(2), L"Y"}},
     kNoVersions + L"\r\n" + kLine2,
     L"\r\n" + kLine2},
    {"worked example: versions A, B, C, release 378389, rows 2 and 12",
     {{kV20, L"A"}, {kV30, L"B"}, {kV35, L"C"}, {kRelease, L"378389"}, {Row(2), L"Y"}, {Row(12), L"Y"}},
     L".NET Framework 2.0 version:A\r\n"
     L".NET Framework 3.0 version:B\r\n"
     L".NET Framework 3.5 version:C\r\n"
     L".NET Framework 4.5\r\n"
     L"KB2446708  Security Update for Microsoft .NET Framework 4 Client Profile (KB2446708)\r\n"
     L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)",
     L"\r\nKB2446708  Security Update for Microsoft .NET Framework 4 Client Profile (KB2446708)\r\n"
     L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)"},
};

TEST(DotNetSection, AssemblesEveryShape) {
    for (const SectionCase& c : kSectionCases) {
        SCOPED_TRACE(c.name);
        MapReader sectionReader(c.values);
        EXPECT_EQ(GetDotNetVersion(sectionReader), c.section);
        MapReader updatesReader(c.values);
        EXPECT_EQ(GetDotNetSP(updatesReader), c.updates);
    }
}

TEST(DotNetSection, ReadsTwentyPathsInFixedOrderOnEveryCall) {
    std::vector<std::wstring> expected = {kV20, kV30, kV35, kRelease};
    expected.insert(expected.end(), std::begin(kUpdatePaths), std::end(kUpdatePaths));
    MapReader reader(With(kVersionValues, {{kRelease, L"378389"}, {Row(5), L"Y"}}));
    GetDotNetVersion(reader);
    EXPECT_EQ(reader.asked, expected);
    GetDotNetVersion(reader);  // nothing is kept: the second call reads all twenty again
    ASSERT_EQ(reader.asked.size(), 40u);
    EXPECT_EQ(std::vector<std::wstring>(reader.asked.begin() + 20, reader.asked.end()), expected);

    MapReader updatesReader({});
    GetDotNetSP(updatesReader);
    EXPECT_EQ(updatesReader.asked, std::vector<std::wstring>(std::begin(kUpdatePaths), std::end(kUpdatePaths)));
}

}  // namespace
}  // namespace diagnosis
