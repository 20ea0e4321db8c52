#pragma once
// The system report of the diagnosis window, assembled from what a ReportSource answers.
// Pure: no <windows.h>; the window passes a source over the real system.
#include <cstdint>
#include <functional>
#include <string>

namespace diagnosis {

inline constexpr const wchar_t* kCrLf = L"\r\n";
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
    virtual std::wstring KnownFolder(int32_t knownFolderId) = 0;  // "" when unresolved
    virtual std::wstring GetShortName(const std::wstring& path) = 0;  // "" when the platform gives none
    virtual bool ProbeWritable(const std::wstring& folder) = 0;
    virtual std::wstring ListEnvKeys() = 0;
    virtual std::wstring GetDotNetVersion() = 0;
};

// The whole report text: lines joined by CR LF, none after the last line.
std::wstring BuildReport(ReportSource& source);

// The environment section: banner, one line per entry (entryAt(1), entryAt(2), ... until an empty one or
// 255 entries), closing rule. entryAt takes a 1-based position and returns "" past the last entry.
std::wstring ListEnvKeys(const std::function<std::wstring(int position)>& entryAt);

}  // namespace diagnosis
