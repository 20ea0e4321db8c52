#pragma once
// CIniFile: access to one INI file at a time through the system's private-profile functions. It keeps no
// copy of any file: every read and write goes to the platform at the moment it is asked for. Texts are
// UTF-16 here and pass through the ANSI code page only at the profile calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_viewer/core/vb_bool.h"
#include "platform/profile.h"

namespace config_viewer {

// Receives the enumeration events, synchronously: the raising operation goes on once the handler returns.
// Setting Cancel to a non-zero value stops the running enumeration. Handlers may call any operation of the
// object, another enumeration included.
class CIniFileEvents {
public:
    virtual ~CIniFileEvents() = default;
    virtual void EnumIniSection(const std::wstring& SectionName, const std::wstring& FileName, VbBool& Cancel) = 0;
    virtual void EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring& SectionName,
                                     const std::wstring& FileName, VbBool& Cancel) = 0;
};

// File name and current section start unset: they reach the profile functions as absent (null) arguments
// until set. Every operation that takes Section or FileName adopts a non-empty one for good. Failures are
// absorbed: a default, an empty text, no list, no event or False. Names (file, section, entry) that the ANSI
// code page cannot hold exactly are never handed to the platform: such an operation acts as on a missing
// entry, or returns False for a write, so that a best-fit name never addresses a neighbouring entry.
// The viewer uses only the enumerations, EntryRead and comment stripping; the write and conversion members stay
// because the class is a general INI access object with its whole interface, not the viewer's helper.
class CIniFile {
public:
    explicit CIniFile(platform::ProfileApi& api = platform::SystemProfileApi());
    ~CIniFile();  // Flush() for the current file name; a file only read stays byte for byte as it was
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // The object does not own the listener. nullptr: enumerations run to their end without effect.
    void SetListener(CIniFileEvents* listener);

    // Getters give "" for an unset value; setters store the text given, an empty one included.
    std::wstring FileName() const;
    void FileName(const std::wstring& IniFile);
    std::wstring Section() const;
    void Section(const std::wstring& IniSection);
    // On (True) at creation: EntryRead cuts a value at its first ';'. The setter stores the value as given.
    VbBool StripComments() const;
    void StripComments(VbBool NewSetting);

    // The writes return True when WritePrivateProfileStringA returned non-zero.
    VbBool EntryClear(const std::wstring& EntryName, const std::wstring& Section = L"",
                      const std::wstring& FileName = L"");  // keeps the entry with an empty value
    VbBool EntryDelete(const std::wstring& EntryName, const std::wstring& Section = L"",
                       const std::wstring& FileName = L"");
    // The value (or DefaultValue when the entry is missing), cut at its first ';' when StripComments is on,
    // then stripped of leading and trailing spaces (tabs stay).
    std::wstring EntryRead(const std::wstring& EntryName, const std::wstring& DefaultValue = L"",
                           const std::wstring& Section = L"", const std::wstring& FileName = L"");
    VbBool EntryWrite(const std::wstring& EntryName, const std::wstring& EntryValue, const std::wstring& Section = L"",
                      const std::wstring& FileName = L"");
    // Raise one event per entry name / section name, in the platform's order. The whole list is read first.
    void EnumSectionEntries(const std::wstring& Section = L"", const std::wstring& FileName = L"");
    void EnumSections(const std::wstring& FileName = L"");
    // Has the profile functions write out what they cache for the file (WritePrivateProfileStringA with
    // section, key and value absent).
    void Flush(const std::wstring& FileName = L"");
    VbBool SectionDelete(const std::wstring& Section = L"", const std::wstring& FileName = L"");
    // The section's lines as name=value (IncludeValues non-zero) or its entry names, exactly as the platform
    // gives them; nullopt ("no list") when there is nothing to list.
    std::optional<std::vector<std::wstring>> SectionRead(VbBool IncludeValues = VbBool::False(),
                                                         const std::wstring& Section = L"",
                                                         const std::wstring& FileName = L"");

    // Conversions of entry texts (config_viewer/core/ini_numbers.h has the rules). They touch no state.
    static VbBool ToBoolean(const std::wstring& EntryValue);
    static double ToDouble(const std::wstring& EntryValue);
    static int32_t ToLong(const std::wstring& EntryValue);

private:
    struct AnsiTarget;
    enum class List { SectionNames, EntryNames, EntryLines };  // EntryLines: "key=value" as the file has them
    static int32_t SplitNullList(const std::string& text, uint32_t count, std::vector<std::wstring>& list);
    void SetTarget(const std::wstring& section, const std::wstring& fileName);
    AnsiTarget Target() const;
    std::optional<std::vector<std::wstring>> ReadList(List kind) const;
    VbBool Write(const std::optional<std::wstring>& key, const std::optional<std::wstring>& value);
    std::wstring CleanValue(std::wstring value) const;

    platform::ProfileApi& api_;
    CIniFileEvents* listener_ = nullptr;
    std::optional<std::wstring> fileName_;  // unset is not the same as ""
    std::optional<std::wstring> section_;
    VbBool stripComments_ = VbBool::True();
};

}  // namespace config_viewer
