#include "command_line/core/json_documents.h"

#include <optional>
#include <string_view>

#include "command_line/core/json_writer.h"

namespace command_line {

namespace {

void Header(JsonWriter& json, const wchar_t* format, const ProgramIdentity& program) {
    json.Key(L"format");
    json.String(format);
    json.Key(L"formatVersion");
    json.Number(kFormatVersion);
    json.Key(L"program");
    json.BeginObject();
    json.Key(L"name");
    json.String(program.name);
    json.Key(L"version");
    json.String(program.version);
    json.Key(L"architecture");
    json.String(program.architecture);
    json.EndObject();
}

void OptionalBoolean(JsonWriter& json, const std::optional<bool>& value) {
    if (value) {
        json.Boolean(*value);
    } else {
        json.Null();
    }
}

void OptionalString(JsonWriter& json, const std::optional<std::wstring_view>& text) {
    if (text) {
        json.String(*text);
    } else {
        json.Null();
    }
}

// An empty text, the platform's answer for "none", as null.
void TextOrNull(JsonWriter& json, const std::wstring& text) {
    OptionalString(json, text.empty() ? std::nullopt : std::optional<std::wstring_view>(text));
}

// A registry value as read: a DWORD as its number, string data as its text.
void RegistryValueOrNull(JsonWriter& json, const std::optional<diagnosis::RegistryValue>& value) {
    if (!value) {
        json.Null();
        return;
    }
    if (value->dword) {
        json.Number(*value->dword);
        return;
    }
    json.String(value->text);
}

void ProductFolders(JsonWriter& json, const ReportContext& context, const diagnosis::ReportFacts& facts) {
    json.Key(L"productFolders");
    json.BeginArray();
    for (int i = 0; i < diagnosis::kProductFolderCount; ++i) {
        const diagnosis::ProductFolderDesign& design = diagnosis::kProductFolders[i];
        const diagnosis::ProductFolderFacts& folder = facts.folders[i];
        json.BeginObject();
        json.Key(L"label");
        json.String(design.label);
        json.Key(L"knownFolder");
        json.String(design.knownFolderName);
        json.Key(L"knownFolderId");
        json.String(diagnosis::KnownFolderGUID(design.knownFolderId));
        json.Key(L"path");
        TextOrNull(json, folder.knownFolder.empty() ? std::wstring() : folder.path.folder);
        json.Key(L"exists");
        json.Boolean(context.folderExists[i]);
        json.Key(L"shortPath");
        TextOrNull(json, folder.shortPath.folder);
        json.Key(L"pathWritable");
        OptionalBoolean(json, folder.path.writable);
        json.Key(L"shortPathWritable");
        OptionalBoolean(json, folder.shortPath.writable);
        json.EndObject();
    }
    json.EndArray();
}

void Environment(JsonWriter& json, const std::vector<std::wstring>& entries) {
    json.Key(L"environment");
    json.BeginArray();
    for (const std::wstring& entry : entries) {
        const auto [name, value] = SplitEnvironmentEntry(entry);
        json.BeginObject();
        json.Key(L"name");
        json.String(name);
        json.Key(L"value");
        OptionalString(json, value);
        json.EndObject();
    }
    json.EndArray();
}

void DotNet(JsonWriter& json, const diagnosis::DotNetFacts& dotNet) {
    json.Key(L"dotNet");
    json.BeginObject();
    json.Key(L"frameworkVersions");
    json.BeginArray();
    for (int i = 0; i < diagnosis::kDotNetVersionCount; ++i) {
        json.BeginObject();
        json.Key(L"framework");
        json.String(diagnosis::DotNetFrameworkName(i));
        json.Key(L"version");
        OptionalString(json, dotNet.versions[i] ? std::optional<std::wstring_view>(dotNet.versions[i]->text)
                                                : std::nullopt);
        json.EndObject();
    }
    json.EndArray();
    json.Key(L"release");
    RegistryValueOrNull(json, dotNet.release);
    json.Key(L"releaseDescription");
    const wchar_t* line = dotNet.release ? diagnosis::DotNetReleaseLine(dotNet.release->text) : nullptr;
    OptionalString(json, line ? std::optional<std::wstring_view>(line) : std::nullopt);
    json.Key(L"updates");
    json.BeginArray();
    for (int i = 0; i < diagnosis::kDotNetUpdateCount; ++i) {
        json.BeginObject();
        json.Key(L"id");
        json.String(diagnosis::DotNetUpdateId(i));
        json.Key(L"product");
        json.String(diagnosis::DotNetUpdateProduct(i));
        json.Key(L"title");
        json.String(diagnosis::DotNetUpdateTitle(i));
        json.Key(L"installed");
        json.Boolean(dotNet.updatesInstalled[i]);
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
    json.Key(L"computer");
    json.BeginObject();
    json.Key(L"name");
    json.String(context.computerName);
    json.Key(L"dnsName");
    TextOrNull(json, context.dnsName);
    json.EndObject();
    json.Key(L"windows");
    json.BeginObject();
    json.Key(L"majorVersion");
    json.Number(context.windowsMajorVersion);
    json.Key(L"minorVersion");
    json.Number(context.windowsMinorVersion);
    json.Key(L"build");
    json.Number(context.windowsBuild);
    json.Key(L"nativeArchitecture");
    json.String(context.nativeArchitecture);
    json.EndObject();
    json.Key(L"elevated");
    json.Boolean(context.elevated);
    json.Key(L"time");
    json.String(context.time);
    json.Key(L"options");
    json.BeginObject();
    json.Key(L"writeTest");
    json.Boolean(context.writeTest);
    json.Key(L"environment");
    json.Boolean(context.environment);
    json.Key(L"dotNet");
    json.Boolean(context.dotNet);
    json.EndObject();
    ProductFolders(json, context, facts);
    if (facts.environment) Environment(json, *facts.environment);
    if (facts.dotNet) DotNet(json, *facts.dotNet);
    json.EndObject();
    return json.Take();
}

std::string IniJson(const ProgramIdentity& program, const std::wstring& iniFile,
                    const std::vector<config_viewer::IniSection>& sections) {
    JsonWriter json;
    json.BeginObject();
    Header(json, kIniFormat, program);
    json.Key(L"file");
    json.String(iniFile);
    json.Key(L"sections");
    json.BeginArray();
    for (const config_viewer::IniSection& section : sections) {
        json.BeginObject();
        json.Key(L"name");
        json.String(section.name);
        json.Key(L"entries");
        json.BeginArray();
        for (const config_viewer::IniEntry& entry : section.entries) {
            json.BeginObject();
            json.Key(L"name");
            json.String(entry.name);
            json.Key(L"value");
            json.String(entry.value);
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
