#pragma once
// The viewer's dump of an INI file, made from the events of a fresh CIniFile. Window-free: the viewer places the
// text in its box, the command line writes it to a file, and both get it from here.
#include <memory>
#include <string>

#include "config_viewer/core/ini_dump.h"
#include "config_viewer/ini_file.h"

namespace config_viewer {

class IniDumper : private CIniFileEvents {
public:
    explicit IniDumper(platform::ProfileApi& profileApi = platform::SystemProfileApi(),
                       DumpSections sections = DumpSections::Skip);
    IniDumper(const IniDumper&) = delete;
    IniDumper& operator=(const IniDumper&) = delete;

    // Replaces the INI object by a fresh one (the previous one is released, which flushes its file) and dumps
    // `file` as typed: a bare name means the Windows folder, "" gives the object no file name. The returned
    // text stays valid until the next Dump.
    const std::wstring& Dump(const std::wstring& file);
    // The last dump's sections and entries, as its text shows them, when made to keep them; valid until the next
    // Dump.
    const std::vector<IniSection>& Sections() const { return dump_.Sections(); }

private:
    // The handlers of m_ini's events (the viewer's m_ini_EnumIniSection and m_ini_EnumIniSectionEntry): a section
    // line and the section's entries, then each entry's line.
    void EnumIniSection(const std::wstring& SectionName, const std::wstring& FileName, VbBool& Cancel) override;
    void EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring& SectionName,
                             const std::wstring& FileName, VbBool& Cancel) override;

    platform::ProfileApi& profileApi_;
    std::unique_ptr<CIniFile> m_ini;
    IniDump dump_;
};

}  // namespace config_viewer
