#include "command_line/core/json_documents.h"

#include <optional>
#include <string_view>

#include "command_line/core/json_writer.h"

namespace command_line {

namespace {

void Header(JsonWriter& json, const wchar_t* format, const ProgramIdentity& program) {
    json.Member(L"format", format);
    json.Member(L"formatVersion", kFormatVersion);
    json.BeginObject(L"program");
    json.Member(L"name", program.name);
    json.Member(L"version", program.version);
    json.Member(L"architecture", program.architecture);
    json.EndObject();
}

// A text or null, as the documents write it: one maker per kind of source.
using TextOrNull = std::optional<std::wstring_view>;

// Null for an empty text: the platform's answer for "none".
TextOrNull NullIfEmpty(const std::wstring& text) { return text.empty() ? TextOrNull() : TextOrNull(text); }

// Null for a registry value not read.
TextOrNull ValueText(const std::optional<platform::RegistryValue>& value) {
    return value ? TextOrNull(value->text) : TextOrNull();
}

// Null for a text the table has not (nullptr).
TextOrNull NullIfUnlisted(const wchar_t* text) { return text ? TextOrNull(text) : TextOrNull(); }

// A product folder's path: null when empty, and when its known folder was not resolved.
TextOrNull ResolvedPath(const diagnosis::ProductFolderFacts& folder) {
    return folder.knownFolder.empty() ? TextOrNull() : NullIfEmpty(folder.path.folder);
}

// Where, as whom and when: alike in both documents.
void Computer(JsonWriter& json, const DocumentOrigin& origin) {
    json.BeginObject(L"computer");
    json.Member(L"name", origin.computerName);
    json.Member(L"dnsName", NullIfEmpty(origin.dnsName));
    json.EndObject();
}

void AccountAndTime(JsonWriter& json, const DocumentOrigin& origin) {
    json.BeginObject(L"account");
    json.Member(L"name", NullIfEmpty(origin.account.name));
    json.Member(L"sid", NullIfEmpty(origin.account.sid));
    json.Member(L"serviceAccount", origin.account.serviceAccount);
    json.EndObject();
    json.Member(L"time", origin.time);
}

// A registry value as read: a DWORD as its number, string data as its text.
void RegistryValueMember(JsonWriter& json, const wchar_t* key, const std::optional<platform::RegistryValue>& value) {
    if (value && value->dword) {
        json.Member(key, *value->dword);
    } else {
        json.Member(key, ValueText(value));
    }
}

void Windows(JsonWriter& json, const ReportContext& context) {
    json.BeginObject(L"windows");
    json.Member(L"majorVersion", context.windowsMajorVersion);
    json.Member(L"minorVersion", context.windowsMinorVersion);
    json.Member(L"build", context.windowsBuild);
    json.Member(L"nativeArchitecture", context.nativeArchitecture);
    json.EndObject();
}

void Options(JsonWriter& json, const ReportContext& context) {
    json.BeginObject(L"options");
    json.Member(L"writeTest", context.writeTest);
    json.Member(L"environment", context.environment);
    json.Member(L"dotNet", context.dotNet);
    json.EndObject();
}

void ProductFolders(JsonWriter& json, const ReportContext& context, const diagnosis::ReportFacts& facts) {
    json.BeginArray(L"productFolders");
    for (int i = 0; i < diagnosis::kProductFolderCount; ++i) {
        const diagnosis::ProductFolderDesign& design = diagnosis::kProductFolders[i];
        const diagnosis::ProductFolderFacts& folder = facts.folders[i];
        json.BeginObject();
        json.Member(L"label", design.label);
        json.Member(L"knownFolder", design.knownFolderName);
        json.Member(L"knownFolderId", diagnosis::KnownFolderGUID(design.knownFolderId));
        json.Member(L"path", ResolvedPath(folder));
        json.Member(L"exists", context.folderExists[i]);
        json.Member(L"shortPath", NullIfEmpty(folder.shortPath.folder));
        json.Member(L"pathWritable", folder.path.writable);
        json.Member(L"shortPathWritable", folder.shortPath.writable);
        json.EndObject();
    }
    json.EndArray();
}

void Environment(JsonWriter& json, const std::vector<std::wstring>& environment) {
    json.BeginArray(L"environment");
    for (const std::wstring& entry : environment) {
        const auto [name, value] = SplitEnvironmentEntry(entry);
        json.BeginObject();
        json.Member(L"name", name);
        json.Member(L"value", value);
        json.EndObject();
    }
    json.EndArray();
}

void DotNet(JsonWriter& json, const diagnosis::DotNetFacts& dotNet) {
    json.BeginObject(L"dotNet");
    json.BeginArray(L"frameworkVersions");
    for (int i = 0; i < diagnosis::kDotNetVersionCount; ++i) {
        json.BeginObject();
        json.Member(L"framework", diagnosis::DotNetFrameworkName(i));
        json.Member(L"version", ValueText(dotNet.versions[i]));
        json.EndObject();
    }
    json.EndArray();
    RegistryValueMember(json, L"release", dotNet.release);
    const wchar_t* line = dotNet.release ? diagnosis::DotNetReleaseLine(dotNet.release->text) : nullptr;
    json.Member(L"releaseDescription", NullIfUnlisted(line));
    json.BeginArray(L"updates");
    for (int i = 0; i < diagnosis::kDotNetUpdateCount; ++i) {
        json.BeginObject();
        json.Member(L"id", diagnosis::DotNetUpdateId(i));
        json.Member(L"product", diagnosis::DotNetUpdateProduct(i));
        json.Member(L"title", diagnosis::DotNetUpdateTitle(i));
        json.Member(L"installed", dotNet.updatesInstalled[i]);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

}  // namespace

std::pair<std::wstring, std::optional<std::wstring>> SplitEnvironmentEntry(const std::wstring& entry) {
    const size_t equals = entry.find(L'=', 1);
    if (equals == std::wstring::npos) return {entry, std::nullopt};
    return {entry.substr(0, equals), entry.substr(equals + 1)};
}

std::string ReportJson(const ReportContext& context, const diagnosis::ReportFacts& facts) {
    JsonWriter json;
    json.BeginObject();
    Header(json, kReportFormat, context.program);
    Computer(json, context);
    Windows(json, context);
    json.Member(L"elevated", context.elevated);
    AccountAndTime(json, context);
    Options(json, context);
    ProductFolders(json, context, facts);
    if (facts.environment) Environment(json, *facts.environment);
    if (facts.dotNet) DotNet(json, *facts.dotNet);
    json.EndObject();
    return json.Take();
}

std::string IniJson(const DocumentOrigin& origin, const std::wstring& iniFile,
                    const std::vector<config_viewer::IniSection>& sections) {
    JsonWriter json;
    json.BeginObject();
    Header(json, kIniFormat, origin.program);
    Computer(json, origin);
    AccountAndTime(json, origin);
    json.Member(L"file", iniFile);
    json.BeginArray(L"sections");
    for (const config_viewer::IniSection& section : sections) {
        json.BeginObject();
        json.Member(L"name", section.name);
        json.BeginArray(L"entries");
        for (const config_viewer::IniEntry& entry : section.entries) {
            json.BeginObject();
            json.Member(L"name", entry.name);
            json.Member(L"value", entry.value);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Take();
}

}  // namespace command_line
