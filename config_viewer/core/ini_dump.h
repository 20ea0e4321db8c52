#pragma once
// The configuration viewer's dump text, built piece by piece in the order of the INI object's events,
// exactly as inserting each piece at the caret of the emptied text box would leave it.
#include <string>
#include <vector>

namespace config_viewer {

struct IniEntry {
    std::wstring name;
    std::wstring value;
};

struct IniSection {
    std::wstring name;
    std::vector<IniEntry> entries;
};

// Whether a dump also keeps its sections and entries as such (the command line's JSON), or its text alone (the
// viewer's box, which then copies nothing more).
enum class DumpSections { Skip, Keep };

class IniDump {
public:
    explicit IniDump(DumpSections sections = DumpSections::Skip) : keepSections_(sections == DumpSections::Keep) {}
    void Clear() {
        text_.clear();
        sections_.clear();
    }
    // A section line, with an empty line before it unless it is the first text of the dump.
    void AddSectionLine(const std::wstring& sectionName);
    // "name=" of an entry line; its value follows once it has been read.
    void AddEntryName(const std::wstring& entryName);
    void AddEntryValue(const std::wstring& value);
    const std::wstring& Text() const { return text_; }
    // The same pieces as sections and entries, in the text's order; empty unless kept.
    const std::vector<IniSection>& Sections() const { return sections_; }

private:
    bool keepSections_;
    std::wstring text_;
    std::vector<IniSection> sections_;
};

}  // namespace config_viewer
