#pragma once
// The system report of the diagnosis window, assembled from what a ReportSource answers.
// Pure: no <windows.h>; the window passes a source over the real system.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/core/dotnet_section.h"
#include "diagnosis/core/line_end.h"
#include "diagnosis/core/known_folder_table.h"

namespace diagnosis {

// The write probe's file, the same in every folder and every build.
inline constexpr const wchar_t* kProbeFileName = L"file.txt";
inline constexpr const wchar_t* kProductSubfolder = L"\\Tolvek\\TolvekV\u00F8rk";
inline constexpr const wchar_t* kPathsRule = L"=============PATHS===============================";
inline constexpr const wchar_t* kClosingRule = L"=================================================";
inline constexpr const wchar_t* kEnvironRule = L"================ENVIRON SETTINGS==================";
inline constexpr const wchar_t* kEnvironClosingRule = L"======================================";
inline constexpr const wchar_t* kDotNetRule = L"===============.NET Versions======================";
inline constexpr int kMaxEnvironmentEntries = 255;

enum class ReportOption { IncludeRead, EnvironParameters, NetVersion };

// Check-box values: an option is on only when its box holds exactly 1 (ticked); 0 and 2 (grayed) are off.
constexpr int kChecked = 1;
inline bool IsOptionOn(int checkBoxValue) { return checkBoxValue == kChecked; }

// What the report build asks of the system and of the window. Each call is made at the moment
// its part of the report is built, in report order.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual bool IsOptionTicked(ReportOption option) = 0;
    virtual std::wstring KnownFolder(int32_t knownFolderId) = 0;      // "" when unresolved
    virtual std::wstring GetShortName(const std::wstring& path) = 0;  // "" when the platform gives none
    virtual bool ProbeWritable(const std::wstring& folder) = 0;
    virtual std::vector<std::wstring> EnvironmentEntries() = 0;  // name=value entries, in the platform's order
    virtual DotNetFacts ReadDotNet() = 0;
};

// The three product folders, in report order.
struct ProductFolderDesign {
    int32_t knownFolderId;
    const wchar_t* label;            // the report's name for it
    const wchar_t* knownFolderName;  // the shell's name of the known folder
};
inline constexpr int kProductFolderCount = 3;
inline constexpr ProductFolderDesign kProductFolders[kProductFolderCount] = {
    {kPublicDocuments, L"AppPath", L"PublicDocuments"},
    {kRoamingAppData, L"MyRoamingPath", L"RoamingAppData"},
    {kDocuments, L"MyDocumentPath", L"Documents"},
};

// One folder line of the report and the write probe under it.
struct FolderLine {
    std::wstring folder;           // the text after the label ("" for a missing short form)
    bool probeShown = false;       // the write test was ticked when the line was built
    std::optional<bool> writable;  // the probe's answer; std::nullopt when nothing was probed
};

struct ProductFolderFacts {
    std::wstring knownFolder;  // the known folder as resolved for the path; "" when unresolved
    FolderLine path;           // the known folder and the product subfolder
    FolderLine shortPath;      // the short form of the same, resolved anew
};

// Everything the report shows, as the source answered it. A part whose option was off is std::nullopt.
struct ReportFacts {
    ProductFolderFacts folders[kProductFolderCount];
    std::optional<std::vector<std::wstring>> environment;  // every entry, none left out
    std::optional<DotNetFacts> dotNet;
};

// Asks the source, in report order, everything the report shows: the same calls, in the same order and
// number, as the text needs.
ReportFacts CollectReport(ReportSource& source);

// The report text of collected facts: lines joined by CR LF, none after the last line.
std::wstring ReportText(const ReportFacts& facts);

// The whole report text: ReportText(CollectReport(source)).
std::wstring BuildReport(ReportSource& source);

// The environment section: banner, one line per entry in the given order (up to the first empty one, and at most
// 255), closing rule.
std::wstring ListEnvKeys(const std::vector<std::wstring>& entries);

}  // namespace diagnosis
