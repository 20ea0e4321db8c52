#include "config_viewer/ini_dumper.h"

namespace config_viewer {

IniDumper::IniDumper(platform::ProfileApi& profileApi, DumpSections sections)
    : profileApi_(profileApi), dump_(sections) {}

const std::wstring& IniDumper::Dump(const std::wstring& file) {
    dump_.Clear();
    auto fresh = std::make_unique<CIniFile>(profileApi_);
    fresh->SetListener(this);
    m_ini = std::move(fresh);  // the previous object is released here and flushes its file
    m_ini->EnumSections(file);
    return dump_.Text();
}

void IniDumper::EnumIniSection(const std::wstring& SectionName, const std::wstring&, VbBool&) {
    dump_.AddSectionLine(SectionName);
    m_ini->EnumSectionEntries(SectionName, L"");
}

void IniDumper::EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring&, const std::wstring&, VbBool&) {
    dump_.AddEntryName(EntryName);
    dump_.AddEntryValue(m_ini->EntryRead(EntryName));
}

}  // namespace config_viewer
