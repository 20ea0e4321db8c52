#include "config_viewer/core/ini_dump.h"

namespace config_viewer {

void IniDump::AddSectionLine(const std::wstring& sectionName) {
    if (!text_.empty()) text_ += L"\r\n";
    text_ += L"[";
    text_ += sectionName;
    text_ += L"]\r\n";
    if (keepSections_) sections_.push_back({sectionName, {}});
}

// Entries come only after their section line.
void IniDump::AddEntryName(const std::wstring& entryName) {
    text_ += entryName;
    text_ += L"=";
    if (keepSections_ && !sections_.empty()) sections_.back().entries.push_back({entryName, {}});
}

void IniDump::AddEntryValue(const std::wstring& value) {
    text_ += value;
    text_ += L"\r\n";
    if (keepSections_ && !sections_.empty() && !sections_.back().entries.empty()) {
        sections_.back().entries.back().value = value;
    }
}

}  // namespace config_viewer
