#pragma once
// The configuration viewer's dump text, built piece by piece in the order of the INI object's events,
// exactly as inserting each piece at the caret of the emptied text box would leave it.
#include <string>

namespace config_viewer {

class IniDump {
public:
    void Clear() { text_.clear(); }
    // A section line, with an empty line before it unless it is the first text of the dump.
    void AddSectionLine(const std::wstring& sectionName);
    // "name=" of an entry line; its value follows once it has been read.
    void AddEntryName(const std::wstring& entryName);
    void AddEntryValue(const std::wstring& value);
    const std::wstring& Text() const { return text_; }

private:
    std::wstring text_;
};

}  // namespace config_viewer
