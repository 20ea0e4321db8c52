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

TEST(ReportJson, TheAccountAfterElevatedAndBeforeTheTime) {
    const struct {
        platform::Account account;
        const char* json;
    } cases[] = {
        {{L"NT AUTHORITY\\SYSTEM", L"S-1-5-18", true},
         "  \"elevated\": true,\n  \"account\": {\n    \"name\": \"NT AUTHORITY\\\\SYSTEM\",\n"
         "    \"sid\": \"S-1-5-18\",\n    \"serviceAccount\": true\n  },\n  \"time\": \"2026-12-17T09:30:00Z\",\n"},
        // A domain account whose name neither the domain nor the logon cache gives, and a token not read.
        {{L"", L"S-1-5-21-9-9-9-1104", false},
         "  \"account\": {\n    \"name\": null,\n    \"sid\": \"S-1-5-21-9-9-9-1104\",\n"
         "    \"serviceAccount\": false\n"},
        {{}, "  \"account\": {\n    \"name\": null,\n    \"sid\": null,\n    \"serviceAccount\": false\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ReportContext context;
        context.elevated = true;
        context.account = c.account;
        context.time = L"2026-12-17T09:30:00Z";
        const std::string json = ReportJson(context, Facts());
        EXPECT_NE(json.find(c.json), std::string::npos) << json;
    }
}

TEST(ReportJson, ReleaseIsANumberForADwordAndTextForStringData) {
    const struct {
        std::optional<platform::RegistryValue> release;
        const char* json;
        const char* description;
    } cases[] = {
        {platform::RegistryValue{L"460805", 460805u}, "\"release\": 460805,",
         "\"releaseDescription\": \".NET Framework 4.7 installed on all other Windows OS versions\""},
        {platform::RegistryValue{L"4294967295", 4294967295u}, "\"release\": 4294967295,",
         "\"releaseDescription\": null"},
        {platform::RegistryValue{L"378389", std::nullopt}, "\"release\": \"378389\",",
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
        EXPECT_NE(
            json.find("\"id\": \"KB2468871\",\n        \"product\": \"Microsoft .NET Framework 4 Client Profile\",\n"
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
    DocumentOrigin origin;
    origin.program = {L"P", L"1.0", L"x86"};
    origin.computerName = L"WS-17";
    origin.account = {L"CORP\\kari", L"S-1-5-21-1-2-3-1001", false};
    origin.time = L"2026-12-17T09:30:00Z";
    EXPECT_EQ(IniJson(origin, L"win.ini", dump.Sections()),
              "{\n"
              "  \"format\": \"velkar-ini\",\n"
              "  \"formatVersion\": 1,\n"
              "  \"program\": {\n"
              "    \"name\": \"P\",\n"
              "    \"version\": \"1.0\",\n"
              "    \"architecture\": \"x86\"\n"
              "  },\n"
              "  \"computer\": {\n"
              "    \"name\": \"WS-17\",\n"
              "    \"dnsName\": null\n"
              "  },\n"
              "  \"account\": {\n"
              "    \"name\": \"CORP\\\\kari\",\n"
              "    \"sid\": \"S-1-5-21-1-2-3-1001\",\n"
              "    \"serviceAccount\": false\n"
              "  },\n"
              "  \"time\": \"2026-12-17T09:30:00Z\",\n"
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
