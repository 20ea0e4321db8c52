#include "config_viewer/core/ini_dump.h"

namespace config_viewer {

void IniDump::AddSectionLine(const std::wstring& sectionName) {
    if (!text_.empty()) text_ += L"\r\n";
    text_ += L"[" + sectionName + L"]\r\n";
    sections_.push_back({sectionName, {}});
}

// Entries come only after their section line.
void IniDump::AddEntryName(const std::wstring& entryName) {
    text_ += entryName + L"=";
    if (!sections_.empty()) sections_.back().entries.push_back({entryName, {}});
}

void IniDump::AddEntryValue(const std::wstring& value) {
    text_ += value + L"\r\n";
    if (!sections_.empty() && !sections_.back().entries.empty()) sections_.back().entries.back().value = value;
}

}  // namespace config_viewer
