#include "config_viewer/core/ini_dump.h"

namespace config_viewer {

void IniDump::AddSectionLine(const std::wstring& sectionName) {
    if (!text_.empty()) text_ += L"\r\n";
    text_ += L"[" + sectionName + L"]\r\n";
}

void IniDump::AddEntryName(const std::wstring& entryName) { text_ += entryName + L"="; }

void IniDump::AddEntryValue(const std::wstring& value) { text_ += value + L"\r\n"; }

}  // namespace config_viewer
