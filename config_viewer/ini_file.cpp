#include "config_viewer/ini_file.h"

#include <new>
#include <utility>

#include "config_viewer/core/ini_numbers.h"
#include "config_viewer/core/null_list.h"
#include "config_viewer/core/profile_reads.h"
#include "platform/strings.h"

namespace config_viewer {

namespace {

// A name for an A call. Unset stays absent (nullptr); a text that the ANSI code page cannot hold exactly
// makes the name unusable (`ok` false) rather than best-fitted onto some other name.
struct AnsiName {
    std::optional<std::string> text;
    bool ok = true;
    const char* Get() const { return text ? text->c_str() : nullptr; }
};

AnsiName ToAnsiName(const std::optional<std::wstring>& name) {
    if (!name) return {};
    std::optional<std::string> exact = platform::ToAnsiExact(*name);
    if (!exact) return {std::nullopt, false};
    return {std::move(exact), true};
}

}  // namespace

struct CIniFile::AnsiTarget {
    AnsiName section;
    AnsiName file;
    bool Ok() const { return section.ok && file.ok; }
};

CIniFile::CIniFile(platform::ProfileApi& api) : api_(api) {}

CIniFile::~CIniFile() {
    // A destructor must not throw; the only expected failure here is memory for the name's conversion. Any other
    // exception is a fault and ends the program (the destructor is noexcept).
    try {
        Flush();
    } catch (const std::bad_alloc&) {
    }
}

void CIniFile::SetListener(CIniFileEvents* listener) { listener_ = listener; }

std::wstring CIniFile::FileName() const { return fileName_.value_or(std::wstring()); }
void CIniFile::FileName(const std::wstring& IniFile) { fileName_ = IniFile; }
std::wstring CIniFile::Section() const { return section_.value_or(std::wstring()); }
void CIniFile::Section(const std::wstring& IniSection) { section_ = IniSection; }
VbBool CIniFile::StripComments() const { return stripComments_; }
void CIniFile::StripComments(VbBool NewSetting) { stripComments_ = NewSetting; }

VbBool CIniFile::EntryClear(const std::wstring& EntryName, const std::wstring& Section, const std::wstring& FileName) {
    SetTarget(Section, FileName);
    return Write(EntryName, std::wstring());  // present but empty: the entry stays, with nothing after '='
}

VbBool CIniFile::EntryDelete(const std::wstring& EntryName, const std::wstring& Section, const std::wstring& FileName) {
    SetTarget(Section, FileName);
    return Write(EntryName, std::nullopt);
}

std::wstring CIniFile::EntryRead(const std::wstring& EntryName, const std::wstring& DefaultValue,
                                 const std::wstring& Section, const std::wstring& FileName) {
    SetTarget(Section, FileName);
    const AnsiTarget target = Target();
    const AnsiName key = ToAnsiName(EntryName);
    if (!target.Ok() || !key.ok) return CleanValue(DefaultValue);  // as for a missing entry
    // The default goes through the same best-fit conversion an A call makes of any text: it is only echoed.
    const std::string ansiDefault = platform::ToAnsi(DefaultValue);
    const BufferRead read = ReadGrowing(kValueCutMargin, [&](char* buffer, uint32_t size) {
        return api_.GetString(target.section.Get(), key.Get(), ansiDefault.c_str(), buffer, size, target.file.Get());
    });
    return CleanValue(platform::FromAnsi(std::string_view(read.buffer.data(), read.count)));
}

VbBool CIniFile::EntryWrite(const std::wstring& EntryName, const std::wstring& EntryValue, const std::wstring& Section,
                            const std::wstring& FileName) {
    SetTarget(Section, FileName);
    return Write(EntryName, EntryValue);
}

void CIniFile::EnumSectionEntries(const std::wstring& Section, const std::wstring& FileName) {
    SetTarget(Section, FileName);
    // This call's own list and flag: handlers may re-enter the object, even start another enumeration.
    const std::optional<std::vector<std::wstring>> names = ReadList(List::EntryNames);
    if (!names) return;
    VbBool cancel = VbBool::False();
    for (const std::wstring& name : *names) {
        // Section and file name as they stand now: a handler's call may have changed them.
        if (listener_) listener_->EnumIniSectionEntry(name, this->Section(), this->FileName(), cancel);
        if (cancel) return;
    }
}

void CIniFile::EnumSections(const std::wstring& FileName) {
    SetTarget(std::wstring(), FileName);
    const std::optional<std::vector<std::wstring>> names = ReadList(List::SectionNames);
    if (!names) return;
    VbBool cancel = VbBool::False();
    for (const std::wstring& name : *names) {
        if (listener_) listener_->EnumIniSection(name, this->FileName(), cancel);
        if (cancel) return;
    }
}

void CIniFile::Flush(const std::wstring& FileName) {
    SetTarget(std::wstring(), FileName);
    const AnsiTarget target = Target();
    if (!target.file.ok) return;
    // WritePrivateProfileStringA(NULL, NULL, NULL, file) only writes out a changed cache; Wine returns FALSE
    // for it even when it worked, so the result says nothing and is not kept.
    (void)api_.WriteString(nullptr, nullptr, nullptr, target.file.Get());
}

VbBool CIniFile::SectionDelete(const std::wstring& Section, const std::wstring& FileName) {
    SetTarget(Section, FileName);
    return Write(std::nullopt, std::nullopt);
}

std::optional<std::vector<std::wstring>> CIniFile::SectionRead(VbBool IncludeValues, const std::wstring& Section,
                                                               const std::wstring& FileName) {
    SetTarget(Section, FileName);
    return ReadList(IncludeValues ? List::EntryLines : List::EntryNames);
}

VbBool CIniFile::ToBoolean(const std::wstring& EntryValue) { return TextToBoolean(EntryValue); }
double CIniFile::ToDouble(const std::wstring& EntryValue) { return TextToDouble(EntryValue); }
int32_t CIniFile::ToLong(const std::wstring& EntryValue) { return TextToLong(EntryValue); }

int32_t CIniFile::SplitNullList(const std::string& text, uint32_t count, std::vector<std::wstring>& list) {
    const std::vector<std::string> items = config_viewer::SplitNullList(text, count);
    for (const std::string& item : items) list.push_back(platform::FromAnsi(item));
    return static_cast<int32_t>(items.size());
}

void CIniFile::SetTarget(const std::wstring& section, const std::wstring& fileName) {
    if (!section.empty()) section_ = section;
    if (!fileName.empty()) fileName_ = fileName;
}

CIniFile::AnsiTarget CIniFile::Target() const { return {ToAnsiName(section_), ToAnsiName(fileName_)}; }

// The file's section names, or the current section's entry names or lines; nullopt when the list is empty or a
// name cannot be handed to the platform.
std::optional<std::vector<std::wstring>> CIniFile::ReadList(List kind) const {
    const AnsiTarget target = Target();
    if (!target.file.ok || (kind != List::SectionNames && !target.section.ok)) return std::nullopt;
    const BufferRead read = ReadGrowing(kListCutMargin, [&](char* buffer, uint32_t size) {
        switch (kind) {
            case List::SectionNames:
                return api_.GetSectionNames(buffer, size, target.file.Get());
            case List::EntryLines:
                return api_.GetSection(target.section.Get(), buffer, size, target.file.Get());
            case List::EntryNames:
                break;
        }
        return api_.GetString(target.section.Get(), nullptr, "", buffer, size, target.file.Get());
    });
    std::vector<std::wstring> list;
    if (SplitNullList(read.buffer, read.count, list) == 0) return std::nullopt;
    return list;
}

// One WritePrivateProfileStringA call on the current section and file: absent key and value delete the
// section, an absent value deletes the entry.
VbBool CIniFile::Write(const std::optional<std::wstring>& key, const std::optional<std::wstring>& value) {
    const AnsiTarget target = Target();
    const AnsiName ansiKey = ToAnsiName(key);
    if (!target.Ok() || !ansiKey.ok) return VbBool::False();
    // Values take the best fit an A call would make of them: an unmappable letter becomes '?' in this value
    // only, and cannot reach any other entry.
    const std::optional<std::string> ansiValue =
        value ? std::optional<std::string>(platform::ToAnsi(*value)) : std::nullopt;
    const char* valueArg = ansiValue ? ansiValue->c_str() : nullptr;
    return api_.WriteString(target.section.Get(), ansiKey.Get(), valueArg, target.file.Get());
}

std::wstring CIniFile::CleanValue(std::wstring value) const {
    return config_viewer::CleanValue(std::move(value), static_cast<bool>(stripComments_));
}

}  // namespace config_viewer
