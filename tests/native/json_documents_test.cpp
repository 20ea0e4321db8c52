#include <gtest/gtest.h>

#include <string>

#include "command_line/core/json_documents.h"

namespace command_line {
namespace {

TEST(SplitEnvironmentEntry, AtTheFirstEqualsAfterTheFirstCharacter) {
    const struct {
        std::wstring entry;
        std::wstring name;
        std::optional<std::wstring> value;
    } cases[] = {
        {L"PATH=C:\\Windows", L"PATH", L"C:\\Windows"},
        {L"=C:=C:\\Work", L"=C:", L"C:\\Work"},
        {L"A==b=", L"A", L"=b="},
        {L"EMPTY=", L"EMPTY", L""},
        {L"=", L"=", std::nullopt},
        {L"NOVALUE", L"NOVALUE", std::nullopt},
        {L"=ODD", L"=ODD", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entry));
        const auto [name, value] = SplitEnvironmentEntry(c.entry);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
    }
}

diagnosis::ReportFacts Facts() {
    diagnosis::ReportFacts facts;
    facts.folders[0] = {L"C:\\P", {L"C:\\P\\Tolvek\\TolvekV\u00F8rk", false, std::nullopt}, {L"", false, std::nullopt}};
    facts.folders[1] = {L"", {L"\\Tolvek\\TolvekV\u00F8rk", false, std::nullopt}, {L"", false, std::nullopt}};
    facts.folders[2] = facts.folders[1];
    return facts;
}

TEST(ReportJson, OptionsOffLeaveTheirPartsOutAndUnresolvedIsNull) {
    ReportContext context;
    context.environment = false;
    context.dotNet = false;
    const std::string json = ReportJson(context, Facts());
    EXPECT_EQ(json.find("\"environment\": ["), std::string::npos);
    EXPECT_EQ(json.find("\"dotNet\": {"), std::string::npos);
    EXPECT_NE(json.find("\"path\": \"C:\\\\P\\\\Tolvek\\\\TolvekV\xC3\xB8rk\""), std::string::npos);
    EXPECT_NE(json.find("\"path\": null"), std::string::npos);  // the unresolved known folder
    EXPECT_NE(json.find("\"shortPath\": null"), std::string::npos);
    EXPECT_NE(json.find("\"knownFolderId\": \"{3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}\""), std::string::npos);
}

TEST(ReportJson, ReleaseIsANumberForADwordAndTextForStringData) {
    const struct {
        std::optional<diagnosis::RegistryValue> release;
        const char* json;
        const char* description;
    } cases[] = {
        {diagnosis::RegistryValue{L"460805", 460805u}, "\"release\": 460805,",
         "\"releaseDescription\": \".NET Framework 4.7 installed on all other Windows OS versions\""},
        {diagnosis::RegistryValue{L"4294967295", 4294967295u}, "\"release\": 4294967295,",
         "\"releaseDescription\": null"},
        {diagnosis::RegistryValue{L"378389", std::nullopt}, "\"release\": \"378389\",",
         "\"releaseDescription\": \".NET Framework 4.5\""},
        {std::nullopt, "\"release\": null,", "\"releaseDescription\": null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        diagnosis::ReportFacts facts = Facts();
        facts.dotNet.emplace();
        facts.dotNet->release = c.release;
        facts.dotNet->updatesInstalled[2] = true;
        const std::string json = ReportJson(ReportContext(), facts);
        EXPECT_NE(json.find(c.json), std::string::npos) << json;
        EXPECT_NE(json.find(c.description), std::string::npos);
        EXPECT_NE(json.find("\"id\": \"KB2468871\",\n        \"product\": \"Microsoft .NET Framework 4 Client Profile\",\n"
                            "        \"title\": \"Update for Microsoft .NET Framework 4 Client Profile (KB2468871)\",\n"
                            "        \"installed\": true"),
                  std::string::npos);
    }
}

TEST(IniJson, SectionsAndEntriesInTheDumpsOrder) {
    config_viewer::IniDump dump(config_viewer::DumpSections::Keep);
    dump.AddSectionLine(L"B");
    dump.AddEntryName(L"k");
    dump.AddEntryValue(L"v \"q\"");
    dump.AddSectionLine(L"Empty");
    EXPECT_EQ(IniJson({L"P", L"1.0", L"x86"}, L"win.ini", dump.Sections()),
              "{\n"
              "  \"format\": \"velkar-ini\",\n"
              "  \"formatVersion\": 1,\n"
              "  \"program\": {\n"
              "    \"name\": \"P\",\n"
              "    \"version\": \"1.0\",\n"
              "    \"architecture\": \"x86\"\n"
              "  },\n"
              "  \"file\": \"win.ini\",\n"
              "  \"sections\": [\n"
              "    {\n"
              "      \"name\": \"B\",\n"
              "      \"entries\": [\n"
              "        {\n"
              "          \"name\": \"k\",\n"
              "          \"value\": \"v \\\"q\\\"\"\n"
              "        }\n"
              "      ]\n"
              "    },\n"
              "    {\n"
              "      \"name\": \"Empty\",\n"
              "      \"entries\": []\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

}  // namespace
}  // namespace command_line
