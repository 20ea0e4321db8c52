#include <gtest/gtest.h>

#include "tests/support/lines.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagnosis/core/report.h"

namespace diagnosis {
namespace {

using test_support::Lines;

// A system whose answers the test sets; it records what the build asked, in order.
class FakeSource : public ReportSource {
public:
    std::set<ReportOption> ticked;
    std::map<int32_t, std::wstring> folders{{33, L"C:\\Users\\Public\\Documents"},
                                            {10, L"C:\\Users\\tech\\AppData\\Roaming"},
                                            {2, L"C:\\Users\\tech\\Documents"}};
    std::map<std::wstring, std::wstring> shortNames;
    std::set<std::wstring> writable;
    std::vector<std::wstring> probed;
    DotNetFacts dotNet = [] {
        DotNetFacts facts;
        facts.versions[0] = platform::RegistryValue{L"2.0.50727.4927", std::nullopt};
        facts.versions[1] = platform::RegistryValue{L"3.0", std::nullopt};
        facts.versions[2] = platform::RegistryValue{L"3.5", std::nullopt};
        return facts;
    }();

    std::vector<std::wstring> calls;  // every call, in order

    bool IsOptionTicked(ReportOption option) override {
        calls.push_back(L"option " + std::to_wstring(static_cast<int>(option)));
        return ticked.count(option) != 0;
    }
    std::wstring KnownFolder(int32_t id) override {
        calls.push_back(L"known folder " + std::to_wstring(id));
        return folders.count(id) ? folders[id] : std::wstring();
    }
    std::wstring GetShortName(const std::wstring& path) override {
        calls.push_back(L"short name " + path);
        return shortNames.count(path) ? shortNames[path] : std::wstring();
    }
    bool ProbeWritable(const std::wstring& folder) override {
        calls.push_back(L"probe " + folder);
        probed.push_back(folder);
        return writable.count(folder) != 0;
    }
    std::vector<std::wstring> EnvironmentEntries() override {
        calls.push_back(L"environment");
        return {L"VAR1=v", L"VAR2=v"};
    }
    DotNetFacts ReadDotNet() override {
        calls.push_back(L".NET");
        return dotNet;
    }
};

const std::wstring kProduct = L"\\Tolvek\\TolvekV\u00F8rk";

// Each question is asked at the moment its part of the report is built, in the report's order: the window's
// check boxes are read then, and the text and the JSON both rest on exactly these calls.
TEST(Report, AsksEachQuestionOnceInTheReportsOrder) {
    FakeSource source;
    source.ticked = {ReportOption::IncludeRead, ReportOption::EnvironParameters, ReportOption::NetVersion};
    const std::wstring publicFolder = L"C:\\Users\\Public\\Documents" + kProduct;
    source.shortNames[publicFolder] = L"C:\\PUBLIC~1";
    BuildReport(source);
    const std::wstring read = L"option 0";
    const std::vector<std::wstring> expected = {
        L"known folder 33",
        read,
        L"probe " + publicFolder,
        L"known folder 10",
        read,
        L"probe C:\\Users\\tech\\AppData\\Roaming" + kProduct,
        L"known folder 2",
        read,
        L"probe C:\\Users\\tech\\Documents" + kProduct,
        L"known folder 33",
        L"short name " + publicFolder,
        read,
        L"probe C:\\PUBLIC~1",
        L"known folder 10",
        L"short name C:\\Users\\tech\\AppData\\Roaming" + kProduct,
        read,
        L"known folder 2",
        L"short name C:\\Users\\tech\\Documents" + kProduct,
        read,
        L"option 1",
        L"environment",
        L"option 2",
        L".NET",
    };
    EXPECT_EQ(source.calls, expected);

    FakeSource none;
    BuildReport(none);
    const std::vector<std::wstring> withoutOptions = {
        L"known folder 33",
        read,
        L"known folder 10",
        read,
        L"known folder 2",
        read,
        L"known folder 33",
        L"short name C:\\Users\\Public\\Documents" + kProduct,
        read,
        L"known folder 10",
        L"short name C:\\Users\\tech\\AppData\\Roaming" + kProduct,
        read,
        L"known folder 2",
        L"short name C:\\Users\\tech\\Documents" + kProduct,
        read,
        L"option 1",
        L"option 2",
    };
    EXPECT_EQ(none.calls, withoutOptions);
}

TEST(Report, NoOptionGivesTheEightLines) {
    FakeSource source;
    source.shortNames[L"C:\\Users\\Public\\Documents" + kProduct] = L"C:\\Users\\Public\\DOCUME~1\\Tolvek\\TOLVEK~1";
    const std::vector<std::wstring> expected = {
        L"=============PATHS===============================",
        L"AppPath = C:\\Users\\Public\\Documents" + kProduct,
        L"MyRoamingPath = C:\\Users\\tech\\AppData\\Roaming" + kProduct,
        L"MyDocumentPath = C:\\Users\\tech\\Documents" + kProduct,
        L"AppPath Short= C:\\Users\\Public\\DOCUME~1\\Tolvek\\TOLVEK~1",
        L"MyRoamingPath Short= ",
        L"MyDocumentPath Short= ",
        L"=================================================",
    };
    const std::wstring report = BuildReport(source);
    EXPECT_EQ(Lines(report), expected);
    EXPECT_NE(report.substr(report.size() - 2), L"\r\n");
    EXPECT_TRUE(source.probed.empty());
}

TEST(Report, ReadWriteTestGivesFourteenLinesWithOwnVerdicts) {
    FakeSource source;
    source.ticked = {ReportOption::IncludeRead};
    const std::wstring appPath = L"C:\\Users\\Public\\Documents" + kProduct;
    source.writable = {appPath, L"C:\\SHORT\\APP"};
    source.shortNames[appPath] = L"C:\\SHORT\\APP";
    source.shortNames[L"C:\\Users\\tech\\AppData\\Roaming" + kProduct] = L"C:\\SHORT\\ROAM";
    const std::vector<std::wstring> lines = Lines(BuildReport(source));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], L"AppPath Read Write file OK");
    EXPECT_EQ(lines[4], L"MyRoamingPath Read/Write file Failed ");
    EXPECT_EQ(lines[6], L"MyDocumentPath Read/Write file Failed ");
    EXPECT_EQ(lines[7], L"AppPath Short= C:\\SHORT\\APP");
    EXPECT_EQ(lines[8], L"AppPath Short Read Write file OK");
    EXPECT_EQ(lines[10], L"MyRoamingPath Short Read/Write file Failed ");
    EXPECT_EQ(lines[11], L"MyDocumentPath Short= ");
    EXPECT_EQ(lines[12], L"MyDocumentPath Short Read/Write file Failed ");
    EXPECT_EQ(lines[13], std::wstring(49, L'='));
    // The empty short form of Documents is never probed: no probe at a drive's root.
    const std::vector<std::wstring> probed = {appPath, L"C:\\Users\\tech\\AppData\\Roaming" + kProduct,
                                              L"C:\\Users\\tech\\Documents" + kProduct, L"C:\\SHORT\\APP",
                                              L"C:\\SHORT\\ROAM"};
    EXPECT_EQ(source.probed, probed);
}

TEST(Report, UnresolvedKnownFolderLeavesTheProductFolderAlone) {
    FakeSource source;
    source.folders.erase(10);
    const std::vector<std::wstring> lines = Lines(BuildReport(source));
    EXPECT_EQ(lines[2], L"MyRoamingPath = " + kProduct);
}

TEST(Report, EnvironmentAndDotNetSectionsFollowInOrder) {
    FakeSource source;
    source.ticked = {ReportOption::EnvironParameters, ReportOption::NetVersion};
    const std::vector<std::wstring> lines = Lines(BuildReport(source));
    const std::vector<std::wstring> tail(lines.begin() + 8, lines.end());
    const std::vector<std::wstring> expected = {
        L"================ENVIRON SETTINGS==================",
        L"VAR1=v",
        L"VAR2=v",
        L"======================================",
        L"===============.NET Versions======================",
        L".NET Framework 2.0 version:2.0.50727.4927",
        L".NET Framework 3.0 version:3.0",
        L".NET Framework 3.5 version:3.5",
        L"",  // the section text ends in CR LF, so one empty line precedes the closing rule
        L"=================================================",
    };
    EXPECT_EQ(tail, expected);
}

TEST(Report, OnlyTheValueOneCountsAsTicked) {
    const struct {
        int value;
        bool on;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsOptionOn(c.value), c.on);
    }
}

TEST(ListEnvKeys, KeepsOrderAndStopsAtTheFirstEmptyEntry) {
    const std::wstring text = ListEnvKeys({L"B=2", L"A=1", L"", L"C=3"});
    EXPECT_EQ(
        text,
        L"================ENVIRON SETTINGS==================\r\nB=2\r\nA=1\r\n======================================");
}

TEST(ListEnvKeys, ShowsAtMost255Entries) {
    std::vector<std::wstring> entries;
    for (int i = 1; i <= 300; ++i) entries.push_back(L"V" + std::to_wstring(i) + L"=x");
    const std::vector<std::wstring> lines = Lines(ListEnvKeys(entries));
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[1], L"V1=x");
    EXPECT_EQ(lines[255], L"V255=x");
    EXPECT_EQ(lines[256], L"======================================");
}

}  // namespace
}  // namespace diagnosis
