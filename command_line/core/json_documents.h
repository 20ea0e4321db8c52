#pragma once
// The two JSON documents of the command line: the system report and the viewer's dump of an INI file, each
// rendered from the same facts as the text. Field names and shapes are those of docs/velkar-report.schema.json
// and docs/velkar-ini.schema.json; within format version 1 they only ever grow. Pure: no <windows.h>.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config_viewer/core/ini_dump.h"
#include "diagnosis/core/report.h"
#include "platform/core/account.h"

namespace command_line {

inline constexpr const wchar_t* kReportFormat = L"velkar-report";
inline constexpr const wchar_t* kIniFormat = L"velkar-ini";
inline constexpr int kFormatVersion = 1;

struct ProgramIdentity {
    std::wstring name;
    std::wstring version;
    std::wstring architecture;  // "x86" or "x64"
};

// Where, as whom and when a document was made: the same facts in both documents, so that a collected file says
// whose folders and which computer it describes.
struct DocumentOrigin {
    ProgramIdentity program;
    std::wstring computerName;
    std::wstring dnsName;  // fully qualified; "" when the computer has none
    platform::Account account;
    std::wstring time;  // UTC, "YYYY-MM-DDThh:mm:ssZ"
};

// What the report document holds beyond the report itself; gathered by the command line only.
struct ReportContext : DocumentOrigin {
    uint32_t windowsMajorVersion = 0;
    uint32_t windowsMinorVersion = 0;
    uint32_t windowsBuild = 0;
    std::wstring nativeArchitecture;  // "x86", "x64", "arm", "arm64" or "unknown"
    bool elevated = false;
    bool writeTest = true;
    bool environment = true;
    bool dotNet = true;
    bool folderExists[diagnosis::kProductFolderCount] = {};  // the product folder's path is an existing folder
};

// An environment entry as name and value, split at the first '=' after the first character (so "=C:=C:\x"
// keeps its name "=C:"); no value when there is no such '='.
std::pair<std::wstring, std::optional<std::wstring>> SplitEnvironmentEntry(const std::wstring& entry);

// The report document; a part whose option is off is left out.
std::string ReportJson(const ReportContext& context, const diagnosis::ReportFacts& facts);

// The INI document: where it was made, the file as typed and the dump's sections and entries in the dump's order.
std::string IniJson(const DocumentOrigin& origin, const std::wstring& iniFile,
                    const std::vector<config_viewer::IniSection>& sections);

}  // namespace command_line
