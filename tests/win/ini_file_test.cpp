// CIniFile on the real private-profile functions of the test prefix, with real files in temp folders; a
// fake profile API only where the platform cannot produce a case on demand (call counts, a cut list).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config_viewer/ini_file.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "tests/support/counting_profile.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"

namespace config_viewer {
namespace {

using test_support::AgeFile;
using test_support::CountingProfileApi;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::Utf8;
using test_support::WriteBytes;

// Records every event as "name|section|file" (entries) or "name|file" (sections), with the file given as
// the alias that the test registered for it, and Cancel as it was on entry.
class Recorder : public CIniFileEvents {
public:
    std::vector<std::wstring> events;
    std::vector<int16_t> cancelOnEntry;
    std::function<void(const std::wstring& name, VbBool& cancel)> onSection;
    std::function<void(const std::wstring& name, VbBool& cancel)> onEntry;

    void Alias(const std::wstring& path, const std::wstring& alias) { aliases_.push_back({path, alias}); }

    void EnumIniSection(const std::wstring& SectionName, const std::wstring& FileName, VbBool& Cancel) override {
        cancelOnEntry.push_back(Cancel.Raw());
        events.push_back(SectionName + L"|" + Short(FileName));
        if (onSection) onSection(SectionName, Cancel);
    }
    void EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring& SectionName,
                             const std::wstring& FileName, VbBool& Cancel) override {
        cancelOnEntry.push_back(Cancel.Raw());
        events.push_back(EntryName + L"|" + SectionName + L"|" + Short(FileName));
        if (onEntry) onEntry(EntryName, Cancel);
    }

private:
    std::wstring Short(const std::wstring& path) const {
        for (const auto& [full, alias] : aliases_) {
            if (full == path) return alias;
        }
        return path;
    }
    std::vector<std::pair<std::wstring, std::wstring>> aliases_;
};

std::vector<std::string> Utf8All(const std::vector<std::wstring>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(Utf8(t));
    return out;
}
#define EXPECT_EVENTS(recorder, ...) \
    EXPECT_EQ(Utf8All((recorder).events), Utf8All(std::vector<std::wstring>{__VA_ARGS__}))

// The platform's own section-name list, read in one call with a buffer larger than any fixture here.
std::vector<std::wstring> PlatformSectionNames(const char* file) {
    std::string buffer(1 << 20, '\0');
    const DWORD count = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), file);
    std::vector<std::wstring> names;
    for (size_t start = 0; start < count;) {
        const size_t end = buffer.find('\0', start);
        if (end == start) break;
        names.push_back(platform::FromAnsi(buffer.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

// Answers from fixed texts the way Wine 8's A functions do: a value is cut to size - 1 characters; a list
// that does not fit returns size - 2 with a NUL at size - 2 and the last byte left unwritten. Notes each call
// with its arguments ("-" for an absent one).
class FakeProfileApi : public platform::ProfileApi {
public:
    std::string value;  // the answer to GetString with a key
    std::string list;   // items each ending in NUL, without the final NUL: the answer to any list call
    std::vector<std::string> calls;
    uint32_t forcedCount = 0;  // when non-zero: fill the buffer with 'x' and return this count, whatever it says

    uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer, uint32_t size,
                       const char* file) override {
        calls.push_back("GetString(" + Arg(section) + "," + Arg(key) + "," + Arg(defaultValue) + "," +
                        std::to_string(size) + "," + Arg(file) + ")");
        if (forcedCount) return Forced(buffer, size);
        return key ? Value(buffer, size) : List(buffer, size);
    }
    uint32_t GetSection(const char* section, char* buffer, uint32_t size, const char* file) override {
        calls.push_back("GetSection(" + Arg(section) + "," + std::to_string(size) + "," + Arg(file) + ")");
        return forcedCount ? Forced(buffer, size) : List(buffer, size);
    }
    uint32_t GetSectionNames(char* buffer, uint32_t size, const char* file) override {
        calls.push_back("GetSectionNames(" + std::to_string(size) + "," + Arg(file) + ")");
        return forcedCount ? Forced(buffer, size) : List(buffer, size);
    }
    bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
        calls.push_back("WriteString(" + Arg(section) + "," + Arg(key) + "," + Arg(value) + "," + Arg(file) + ")");
        return true;
    }

private:
    static std::string Arg(const char* text) { return text ? "'" + std::string(text) + "'" : "-"; }
    uint32_t Value(char* buffer, uint32_t size) const {
        const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(value.size()), size - 1);
        value.copy(buffer, count);
        buffer[count] = '\0';
        return count;
    }
    uint32_t List(char* buffer, uint32_t size) const {
        if (list.size() + 2 <= size) {
            list.copy(buffer, list.size());
            buffer[list.size()] = '\0';
            return static_cast<uint32_t>(list.size());
        }
        list.copy(buffer, size - 2);
        buffer[size - 2] = '\0';  // buffer[size - 1] untouched, as Wine leaves it
        return size - 2;
    }
    uint32_t Forced(char* buffer, uint32_t size) const {
        std::fill(buffer, buffer + size, 'x');
        return forcedCount;
    }
};

std::string Calls(const std::vector<std::string>& calls) {
    std::string out;
    for (const auto& call : calls) out += call + "\n";
    return out;
}

// A file in a fresh temp folder, and a CIniFile on the system's profile functions whose events the recorder
// notes with the file shown as "file".
class IniOnAFile : public ::testing::Test {
protected:
    IniOnAFile() {
        recorder.Alias(file, L"file");
        ini.SetListener(&recorder);
    }
    TempFolder folder{L"ini"};
    const std::wstring file = folder.Child(L"test.ini");
    Recorder recorder;
    CIniFile ini;
};
using CIniFileEntryRead = IniOnAFile;
using CIniFileEnum = IniOnAFile;
using CIniFileSectionRead = IniOnAFile;

// ---------------------------------------------------------------------------------------------------------

TEST(CIniFileState, FreshObjectHasStrippingOnAndUnsetNames) {
    FakeProfileApi fake;
    {
        CIniFile ini(fake);
        EXPECT_EQ(ini.StripComments().Raw(), -1);
        EXPECT_EQ(ini.FileName(), L"");
        EXPECT_EQ(ini.Section(), L"");
        ini.StripComments(VbBool::FromRaw(5));  // any non-zero value is True, and is kept as given
        EXPECT_EQ(ini.StripComments().Raw(), 5);
        EXPECT_TRUE(static_cast<bool>(ini.StripComments()));
        EXPECT_TRUE(fake.calls.empty());
    }
    // Its end flushes the file name it has: none, so the platform gets an absent one.
    EXPECT_EQ(Calls(fake.calls), "WriteString(-,-,-,-)\n");
}

TEST(CIniFileState, ConversionsAreTheClassesOwnStaticMembers) {
    EXPECT_EQ(CIniFile::ToBoolean(L" on ").Raw(), -1);
    EXPECT_EQ(CIniFile::ToBoolean(L"off").Raw(), 0);
    EXPECT_EQ(CIniFile::ToLong(L"3.5"), 4);
    EXPECT_EQ(CIniFile::ToLong(L"&HFF"), 255);
    EXPECT_EQ(CIniFile::ToDouble(L"1.5e2"), 150.0);
    EXPECT_EQ(CIniFile::ToDouble(L"1,5"), 1.0);
}

TEST(CIniFileState, UnsetNamesReachThePlatformAsAbsentAndEmptyOnesAsEmpty) {
    FakeProfileApi fake;
    {
        CIniFile ini(fake);
        ini.EntryRead(L"k");
        ini.Section(L"");
        ini.FileName(L"");
        ini.EntryRead(L"k");
        ini.EntryRead(L"k", L"d", L"", L"");  // empty arguments adopt nothing
    }
    EXPECT_EQ(Calls(fake.calls),
              "GetString(-,'k','',2048,-)\n"
              "GetString('','k','',2048,'')\n"
              "GetString('','k','d',2048,'')\n"
              "WriteString(-,-,-,'')\n");
}

TEST(CIniFileState, OperationsCallThePlatformWithTheirExactArguments) {
    FakeProfileApi fake;
    fake.list = std::string("n1\0n2\0", 6);
    {
        CIniFile ini(fake);
        ini.EntryWrite(L"k", L"v", L"S", L"C:\\f.ini");
        ini.EntryClear(L"k");
        ini.EntryDelete(L"k");
        ini.SectionDelete(L"T");
        ini.SectionRead();
        ini.SectionRead(VbBool::True());
        ini.SectionRead(VbBool::FromRaw(1));
        ini.EnumSectionEntries();
        ini.EnumSections();
        ini.Flush(L"C:\\g.ini");
        EXPECT_EQ(ini.Section(), L"T");
        EXPECT_EQ(ini.FileName(), L"C:\\g.ini");
    }
    EXPECT_EQ(Calls(fake.calls),
              "WriteString('S','k','v','C:\\f.ini')\n"
              "WriteString('S','k','','C:\\f.ini')\n"
              "WriteString('S','k',-,'C:\\f.ini')\n"
              "WriteString('T',-,-,'C:\\f.ini')\n"
              "GetString('T',-,'',2048,'C:\\f.ini')\n"
              "GetSection('T',2048,'C:\\f.ini')\n"
              "GetSection('T',2048,'C:\\f.ini')\n"
              "GetString('T',-,'',2048,'C:\\f.ini')\n"
              "GetSectionNames(2048,'C:\\f.ini')\n"
              "WriteString(-,-,-,'C:\\g.ini')\n"
              "WriteString(-,-,-,'C:\\g.ini')\n");  // the second: the end of the object
}

TEST(CIniFileTarget, NonEmptyArgumentsAreAdoptedForLaterCalls) {
    TempFolder folder(L"ini");
    const std::wstring first = folder.Child(L"first.ini");
    const std::wstring second = folder.Child(L"second.ini");
    const std::wstring third = folder.Child(L"third.ini");
    WriteBytes(first, "[One]\r\nk=1\r\n");
    WriteBytes(second, "[Two]\r\nk=2\r\n");
    Recorder recorder;
    recorder.Alias(first, L"first");
    recorder.Alias(second, L"second");
    CIniFile ini;
    ini.SetListener(&recorder);
    ini.EnumSections(first);
    ini.EnumSections();  // keeps the file name from before
    ini.EnumSections(second);
    ini.EnumSections(L"");
    EXPECT_EVENTS(recorder, L"One|first", L"One|first", L"Two|second", L"Two|second");
    // No section yet: the absent section makes Wine's GetPrivateProfileStringA return the section-name list,
    // and the value is the first `count` characters of the buffer, its NUL included.
    EXPECT_EQ(ini.EntryRead(L"k"), std::wstring(L"Two\0", 4));
    EXPECT_EQ(ini.EntryRead(L"k", L"", L"Two"), L"2");
    EXPECT_EQ(ini.EntryRead(L"k"), L"2");
    ini.Flush(third);
    EXPECT_EQ(ini.FileName(), third);
    EXPECT_EQ(ini.Section(), L"Two");
    EXPECT_EQ(ini.EntryRead(L"k", L"none"), L"none");
    EXPECT_FALSE(test_support::FileExists(third));
}

TEST_F(CIniFileEntryRead, StripsAtTheFirstSemicolonAndTrimsSpacesOnly) {
    WriteBytes(file,
               "[Main]\r\n"
               "note=abc ; note\r\n"
               "lead=;only a comment\r\n"
               "tab=abc\t;x\r\n"
               "quoted=\"q ; r\"\r\n"
               "spaced=\"  inner  \"\r\n"
               "plain=value\r\n"
               "many=a;b;c\r\n");
    struct Case {
        const char* name;
        bool strip;
        const wchar_t* entry;
        const wchar_t* defaultValue;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"comment after spaces", true, L"note", L"", L"abc"},
        {"stripping off keeps it whole", false, L"note", L"", L"abc ; note"},
        {"value starting with ;", true, L"lead", L"", L""},
        {"value starting with ;, stripping off", false, L"lead", L"", L";only a comment"},
        {"tab before ; stays", true, L"tab", L"", L"abc\t"},
        {"; inside quotes counts", true, L"quoted", L"", L"q"},
        {"spaces the platform left are trimmed", true, L"spaced", L"", L"inner"},
        {"plain value", true, L"plain", L"dflt", L"value"},
        {"first ; wins", true, L"many", L"", L"a"},
        {"missing entry, default omitted", true, L"nothing", L"", L""},
        {"missing entry, default with comment", true, L"nothing", L"dflt ; c", L"dflt"},
        {"missing entry, default starting with ;", true, L"nothing", L";d", L""},
        {"missing entry, default, stripping off", false, L"nothing", L"d ; e", L"d ; e"},
        {"missing entry, default with a leading tab", true, L"nothing", L" \tdef", L"\tdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ini.StripComments(c.strip);
        EXPECT_EQ(Utf8(ini.EntryRead(c.entry, c.defaultValue, L"Main", file)), Utf8(c.expected));
    }
}

TEST(CIniFileBuffer, GrowsBy2048AndRepeatsTheWholeCallWhileTheResultMayBeCut) {
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"long.ini");
    const std::string v2046(2046, 'a'), v2047(2047, 'b'), v4095(4095, 'c'), v5000(5000, 'd');
    WriteBytes(
        file, "[Long]\r\nv2046=" + v2046 + "\r\nv2047=" + v2047 + "\r\nv4095=" + v4095 + "\r\nv5000=" + v5000 + "\r\n");
    struct Case {
        const wchar_t* entry;
        size_t length;
        std::vector<uint32_t> sizes;
    };
    const Case cases[] = {
        {L"v2046", 2046, {2048}},
        {L"v2047", 2047, {2048, 4096}},  // exactly size - 1: cannot be told from a cut value
        {L"v4095", 4095, {2048, 4096, 6144}},
        {L"v5000", 5000, {2048, 4096, 6144}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.entry));
        CountingProfileApi counting;
        CIniFile ini(counting);
        const std::wstring value = ini.EntryRead(c.entry, L"", L"Long", file);
        EXPECT_EQ(value.size(), c.length);
        EXPECT_EQ(value.find_first_not_of(value.substr(0, 1)), std::wstring::npos);
        EXPECT_EQ(counting.sizes, c.sizes);
        EXPECT_TRUE(counting.allCleared);
    }
}

TEST(CIniFileBuffer, SectionListOf2046CharactersIsReadTwiceAndComesBackWhole) {
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"names.ini");
    std::string bytes;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 31; ++i) {  // 31 names of 65 characters, each with its NUL: 2046
        char prefix[8];
        snprintf(prefix, sizeof prefix, "S%02d", i);
        const std::string name = prefix + std::string(62, 'n');
        bytes += "[" + name + "]\r\nk=v\r\n";
        expected.push_back(platform::FromAnsi(name) + L"|names");
    }
    WriteBytes(file, bytes);
    CountingProfileApi counting;
    Recorder recorder;
    recorder.Alias(file, L"names");
    CIniFile ini(counting);
    ini.SetListener(&recorder);
    ini.EnumSections(file);
    EXPECT_EQ(counting.sizes, (std::vector<uint32_t>{2048, 4096}));
    EXPECT_EQ(Utf8All(recorder.events), Utf8All(expected));
}

TEST(CIniFileBuffer, ACutListIsNeverSplitAndItsUnwrittenByteNeverRead) {
    // What Wine's A functions give when a list does not fit: size - 2, no second NUL, last byte unwritten.
    // The cut buffer holds a broken name ("...Padde") that must never appear.
    FakeProfileApi fake;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string(1000, static_cast<char>('A' + i));
        fake.list += name + '\0';
        expected.push_back(platform::FromAnsi(name) + L"|C:\\f.ini");
    }
    fake.list += std::string("Padded\0", 7);
    expected.push_back(L"Padded|C:\\f.ini");
    Recorder recorder;
    CIniFile ini(fake);
    ini.SetListener(&recorder);
    ini.EnumSections(L"C:\\f.ini");
    EXPECT_EQ(Utf8All(recorder.events), Utf8All(expected));
    EXPECT_EQ(Calls(fake.calls), "GetSectionNames(2048,'C:\\f.ini')\nGetSectionNames(4096,'C:\\f.ini')\n");

    const auto names = ini.SectionRead(VbBool::False(), L"S");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->size(), 4u);
    EXPECT_EQ(Utf8(names->back()), "Padded");
}

TEST(CIniFileBuffer, ACountThatContradictsTheBytesStaysInsideTheBuffer) {
    struct Case {
        const char* name;
        uint32_t count;
        size_t items;
        size_t firstLength;
    };
    const Case cases[] = {
        {"count beyond the buffer, no NUL anywhere", 100000, 1, 2048},
        {"count inside, no NUL before it", 1000, 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProfileApi fake;
        fake.forcedCount = c.count;
        CIniFile ini(fake);
        const auto list = ini.SectionRead(VbBool::True(), L"S", L"C:\\f.ini");
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->size(), c.items);
        EXPECT_EQ(list->front().size(), c.firstLength);
        EXPECT_EQ(ini.EntryRead(L"k").size(), c.firstLength);
    }
}

TEST_F(CIniFileEnum, SectionsComeInFileOrderAndCancelStopsTheRest) {
    WriteBytes(file, "[First]\r\na=1\r\n[Second]\r\nb=2\r\n[Third]\r\nc=3\r\n");
    ini.EnumSections(file);
    EXPECT_EVENTS(recorder, L"First|file", L"Second|file", L"Third|file");

    recorder.events.clear();
    recorder.cancelOnEntry.clear();
    recorder.onSection = [](const std::wstring& name, VbBool& cancel) {
        if (name == L"Second") cancel = VbBool::FromRaw(1);  // any non-zero value cancels
    };
    ini.EnumSections();
    EXPECT_EVENTS(recorder, L"First|file", L"Second|file");

    recorder.events.clear();
    recorder.cancelOnEntry.clear();
    recorder.onSection = nullptr;
    ini.EnumSections();  // a new call starts with its own flag at False
    EXPECT_EVENTS(recorder, L"First|file", L"Second|file", L"Third|file");
    EXPECT_EQ(recorder.cancelOnEntry, (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(CIniFileEnum, EntriesOfAnEmptyOrMissingSectionRaiseNoEvent) {
    WriteBytes(file, "[Empty]\r\n[Full]\r\nx=1\r\ny=2\r\n");
    for (const wchar_t* section : {L"Empty", L"Missing"}) {
        SCOPED_TRACE(Utf8(section));
        ini.EnumSectionEntries(section, file);
        EXPECT_TRUE(recorder.events.empty());
    }
    ini.EnumSectionEntries(L"Full");
    EXPECT_EVENTS(recorder, L"x|Full|file", L"y|Full|file");
}

TEST_F(CIniFileEnum, AHandlerNamingAnotherSectionChangesWhatTheFollowingEventsCarry) {
    WriteBytes(file, "[A]\r\na1=1\r\na2=2\r\na3=3\r\n[B]\r\nb1=x\r\n");
    std::wstring read;
    recorder.onEntry = [&](const std::wstring& name, VbBool&) {
        if (name == L"a1") read = ini.EntryRead(L"b1", L"", L"B");
    };
    ini.EnumSectionEntries(L"A", file);
    EXPECT_EQ(read, L"x");
    EXPECT_EVENTS(recorder, L"a1|A|file", L"a2|B|file", L"a3|B|file");
    EXPECT_EQ(ini.Section(), L"B");
}

TEST_F(CIniFileEnum, NestedEnumerationsKeepTheirOwnListsAndCancelFlags) {
    // The viewer's pattern: sections -> entries of each -> a read of each entry, all on one object.
    WriteBytes(file, "[One]\r\nk1=v1 ; c\r\nk2=v2\r\n[Two]\r\nstop=s\r\nafter=never\r\n[Three]\r\nk3=v3\r\n");
    std::vector<std::wstring> dump;
    recorder.onSection = [&](const std::wstring& name, VbBool&) {
        dump.push_back(L"[" + name + L"]");
        ini.EnumSectionEntries(name);
    };
    recorder.onEntry = [&](const std::wstring& name, VbBool& cancel) {
        dump.push_back(name + L"=" + ini.EntryRead(name));
        if (name == L"stop") cancel = VbBool::True();  // stops the entries of [Two] only
    };
    ini.EnumSections(file);
    EXPECT_EQ(Utf8All(dump), Utf8All({L"[One]", L"k1=v1", L"k2=v2", L"[Two]", L"stop=s", L"[Three]", L"k3=v3"}));
    EXPECT_EVENTS(recorder, L"One|file", L"k1|One|file", L"k2|One|file", L"Two|file", L"stop|Two|file", L"Three|file",
                  L"k3|Three|file");
    for (int16_t cancel : recorder.cancelOnEntry) EXPECT_EQ(cancel, 0);
}

TEST_F(CIniFileEnum, WithoutAListenerEnumerationsRunWithoutEffect) {
    const std::string bytes = "[S]\r\nk=v\r\n";
    WriteBytes(file, bytes);
    CountingProfileApi counting;
    {
        CIniFile quiet(counting);
        quiet.EnumSections(file);
        quiet.EnumSectionEntries(L"S");
        quiet.SetListener(&recorder);
        quiet.SetListener(nullptr);
        quiet.EnumSections();
        EXPECT_TRUE(recorder.events.empty());
    }
    EXPECT_EQ(counting.sizes.size(), 3u);
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(CIniFileSectionRead, GivesLinesOrNamesOrNoList) {
    WriteBytes(file, "[Two]\r\nalpha=1 ; kept\r\nbeta=  two  \r\n[Empty]\r\n");
    const auto lines = ini.SectionRead(VbBool::True(), L"Two", file);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(Utf8All(*lines), Utf8All({L"alpha=1 ; kept", L"beta=two"}));  // Wine trims around '=' and the line
    const auto names = ini.SectionRead();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(Utf8All(*names), Utf8All({L"alpha", L"beta"}));
    EXPECT_FALSE(ini.SectionRead(VbBool::True(), L"Empty").has_value());
    EXPECT_FALSE(ini.SectionRead(VbBool::False(), L"Missing").has_value());
    EXPECT_FALSE(ini.SectionRead(VbBool::True(), L"Missing").has_value());
}

TEST(CIniFileWrite, ClearDeleteAndSectionDeleteChangeAWritableFile) {
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"write.ini");
    WriteBytes(file, "[Main]\r\nk1 = v1\r\nk2=v2\r\n[Other]\r\nx=1\r\n");
    CIniFile ini;
    struct Step {
        const char* name;
        std::function<VbBool()> run;
        const char* bytes;  // the file as Wine 8 rewrites it (k1 = v1 becomes k1=v1)
    };
    const Step steps[] = {
        {"write replaces", [&] { return ini.EntryWrite(L"k2", L"new", L"Main", file); },
         "[Main]\r\nk1=v1\r\nk2=new\r\n[Other]\r\nx=1\r\n"},
        {"write adds", [&] { return ini.EntryWrite(L"k3", L"three"); },
         "[Main]\r\nk1=v1\r\nk2=new\r\nk3=three\r\n[Other]\r\nx=1\r\n"},
        {"clear keeps the entry", [&] { return ini.EntryClear(L"k1"); },
         "[Main]\r\nk1=\r\nk2=new\r\nk3=three\r\n[Other]\r\nx=1\r\n"},
        {"delete removes it", [&] { return ini.EntryDelete(L"k2"); },
         "[Main]\r\nk1=\r\nk3=three\r\n[Other]\r\nx=1\r\n"},
        {"section delete", [&] { return ini.SectionDelete(L"Other"); }, "[Main]\r\nk1=\r\nk3=three\r\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.run().Raw(), -1);
        EXPECT_EQ(ReadBytes(file), step.bytes);
    }
    EXPECT_EQ(ini.EntryRead(L"k1", L"default", L"Main"), L"");
}

TEST(CIniFileWrite, FalseWhereThePlatformRefusesAndTheNamesStayAdopted) {
    TempFolder folder(L"ini");
    const std::wstring missingFolder = folder.Child(L"no such folder\\x.ini");
    const std::wstring folderAsFile = folder.Child(L"folder.ini");
    ASSERT_TRUE(CreateDirectoryW(folderAsFile.c_str(), nullptr));
    for (const std::wstring& target : {missingFolder, folderAsFile}) {
        SCOPED_TRACE(Utf8(target));
        CIniFile ini;
        EXPECT_EQ(ini.EntryWrite(L"k", L"v", L"S", target).Raw(), 0);
        EXPECT_EQ(ini.FileName(), target);
        EXPECT_EQ(ini.Section(), L"S");
        EXPECT_EQ(ini.EntryClear(L"k", L"T").Raw(), 0);
        EXPECT_EQ(ini.Section(), L"T");
        EXPECT_EQ(ini.EntryDelete(L"k").Raw(), 0);
        EXPECT_EQ(ini.SectionDelete().Raw(), 0);
    }
    EXPECT_FALSE(test_support::FolderExists(folder.Child(L"no such folder")));
    EXPECT_TRUE(test_support::FolderExists(folderAsFile));
}

TEST(CIniFileWrite, FalseOnAReadOnlyFileWhereThePlatformHonoursTheAttribute) {
    TempFolder folder(L"ini");
    const std::wstring probe = folder.Child(L"probe.ini");
    const std::wstring file = folder.Child(L"readonly.ini");
    for (const auto& path : {probe, file}) {
        WriteBytes(path, "[S]\r\nk=v\r\n");
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    // Measured: Wine 8 run as root returns TRUE here and leaves the file as it was.
    if (WritePrivateProfileStringW(L"S", L"k", L"w", probe.c_str())) {
        GTEST_SKIP() << "the platform accepts a write to a read-only file here";
    }
    CIniFile ini;
    EXPECT_EQ(ini.EntryWrite(L"k", L"w", L"S", file).Raw(), 0);
    EXPECT_EQ(ini.EntryClear(L"k").Raw(), 0);
    EXPECT_EQ(ini.EntryDelete(L"k").Raw(), 0);
    EXPECT_EQ(ini.SectionDelete().Raw(), 0);
    EXPECT_EQ(ReadBytes(file), "[S]\r\nk=v\r\n");
}

TEST(CIniFileAnsi, NamesOutsideTheCodePageNeverReachANeighbour) {
    // In code page 1252 'Ω' has no form; the default conversion best-fits it to 'O', which would address kO.
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"Vørk.ini");
    const std::string bytes = "[S]\r\nkO=omega neighbour\r\nk?=question neighbour\r\nv=1\r\n";
    WriteBytes(file, bytes);
    CIniFile ini;
    EXPECT_EQ(ini.EntryWrite(L"k\u03A9", L"x", L"S", file).Raw(), 0);
    EXPECT_EQ(ini.EntryDelete(L"k\u03A9").Raw(), 0);
    EXPECT_EQ(ini.EntryRead(L"k\u03A9", L"default"), L"default");
    EXPECT_EQ(ini.SectionDelete(L"S\u03A9").Raw(), 0);
    EXPECT_EQ(ReadBytes(file), bytes);
    // A value takes the default conversion of an A call, in its own entry only; 'ø' is in the code page.
    ini.Section(L"S");
    EXPECT_EQ(ini.EntryWrite(L"v", L"V\u00F8rk \u03A9").Raw(), -1);
    EXPECT_EQ(ini.EntryRead(L"v"), L"V\u00F8rk O");
    EXPECT_EQ(ini.EntryRead(L"kO"), L"omega neighbour");
    EXPECT_EQ(ini.EntryRead(L"k?"), L"question neighbour");
}

TEST(CIniFileLifetime, ReleasingTheObjectWritesOutTheCacheOfItsFile) {
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"cache.ini");
    WriteBytes(file, "[S]\r\nk=old\r\n");
    AgeFile(file);  // an old time stamp lets Wine keep the file cached between calls
    FILETIME stamp = test_support::LastWriteTime(file);
    auto ini = std::make_unique<CIniFile>();
    ASSERT_EQ(ini->EntryRead(L"k", L"", L"S", file), L"old");
    // Rewrite the file behind the cache's back, with the same time stamp, so the cache cannot notice.
    WriteBytes(file, "[S]\r\nk=new\r\n");
    test_support::SetLastWriteTime(file, stamp);
    ASSERT_EQ(ini->EntryRead(L"k"), L"old") << "the platform did not keep the file cached; nothing to flush";
    ini.reset();
    CIniFile fresh;
    EXPECT_EQ(fresh.EntryRead(L"k", L"", L"S", file), L"new");
}

TEST(CIniFileLifetime, ViewingAFileLeavesItByteForByteAsItWas) {
    TempFolder folder(L"ini");
    const std::wstring file = folder.Child(L"view.ini");
    // Forms that Wine would rewrite if it wrote the file: blank lines, spaces around '=', LF line ends.
    const std::string bytes = "; comment\n\n[Main]\nk1 = v1 ; c\n\n  [Other]  \nx  =  1\nno equals sign\n";
    WriteBytes(file, bytes);
    AgeFile(file);
    const FILETIME before = test_support::LastWriteTime(file);
    {
        Recorder recorder;
        CIniFile ini;
        ini.SetListener(&recorder);
        recorder.onSection = [&](const std::wstring& name, VbBool&) { ini.EnumSectionEntries(name); };
        recorder.onEntry = [&](const std::wstring& name, VbBool&) { ini.EntryRead(name); };
        ini.EnumSections(file);
        ini.SectionRead(VbBool::True(), L"Main");
        ini.SectionRead(VbBool::False(), L"Other");
        ini.Flush();
        EXPECT_EVENTS(recorder, L"Main|" + file, L"k1|Main|" + file, L"Other|" + file, L"x|Other|" + file);
    }
    EXPECT_EQ(ReadBytes(file), bytes);
    const FILETIME after = test_support::LastWriteTime(file);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
}

TEST(CIniFileLifetime, AnUnsetFileNameGoesToThePlatformAsAbsentWithoutAnyWrite) {
    // An absent file name makes Wine's profile functions use win.ini in the Windows folder (on this prefix it
    // has [mail]); the events are whatever the platform lists for it, and nothing is written.
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring winIni = std::wstring(windows) + L"\\win.ini";
    const std::string before = ReadBytes(winIni);
    std::vector<std::wstring> expected;
    for (const auto& name : PlatformSectionNames(nullptr)) expected.push_back(name + L"|");
    Recorder recorder;
    {
        CIniFile ini;
        ini.SetListener(&recorder);
        ini.EnumSections(L"");
        EXPECT_EQ(ini.FileName(), L"");
    }
    EXPECT_EQ(Utf8All(recorder.events), Utf8All(expected));
    EXPECT_EQ(ReadBytes(winIni), before);
}

// ---------------------------------------------------------------------------------------------------------
// Damaged and unusual files: each is dumped the way the viewer does (sections, their entries, each value)
// and read as whole sections; nothing may crash, hang or write, and the results are the platform's.

struct Dump {
    std::vector<std::wstring> sections;
    size_t entries = 0;
    size_t longestValue = 0;
    size_t longestSection = 0;
};

Dump DumpFile(const std::wstring& path, bool readEntries) {
    Dump dump;
    Recorder recorder;
    CIniFile ini;
    ini.SetListener(&recorder);
    recorder.onSection = [&](const std::wstring& name, VbBool&) {
        dump.sections.push_back(name);
        dump.longestSection = std::max(dump.longestSection, name.size());
        if (!readEntries) return;
        ini.EnumSectionEntries(name);
        ini.SectionRead(VbBool::True(), name);
    };
    recorder.onEntry = [&](const std::wstring& name, VbBool&) {
        ++dump.entries;
        dump.longestValue = std::max(dump.longestValue, ini.EntryRead(name).size());
    };
    ini.EnumSections(path);
    return dump;
}

std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    return bytes;
}

std::string ManySections(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        char line[40];
        snprintf(line, sizeof line, "[S%05d]\r\nk=%d\r\n", i, i);
        bytes += line;
    }
    return bytes;
}

std::string Utf16WithBom(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

TEST(CIniFileBadInput, DamagedFilesGiveThePlatformsResultsAndStayUnchanged) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        bool readEntries;                 // dump every entry too (off where that alone means minutes of calls)
        std::vector<std::wstring> first;  // the first sections expected, in order
        size_t sections;
        size_t entries;
        size_t longestValue;
        size_t longestSection;
    };
    const std::string oneMegabyte(1 << 20, 'x');
    const Case cases[] = {
        {"NUL bytes inside", "[A]\r\nk=v\0hidden\r\n[B]\r\nx=1\r\n"s, true, {L"A", L"B"}, 2, 2, 1, 1},
        {"a 1 MB line",
         "[Big]\r\nk=" + oneMegabyte + "\r\n[After]\r\nz=1\r\n",
         true,
         {L"Big", L"After"},
         2,
         2,
         1 << 20,
         5},
        {"no section header", "k=v\r\nother=2\r\n", true, {}, 0, 0, 0, 0},
        {"UTF-16 with BOM", Utf16WithBom("[Uni]\r\nkey=wert\r\n"), true, {L"Uni"}, 1, 1, 4, 3},
        {"10,000 sections", ManySections(10000), false, {L"S00000", L"S00001"}, 10000, 0, 0, 6},
        {"a section name of 5,000 characters",
         "[" + std::string(5000, 'n') + "]\r\nk=v\r\n",
         true,
         {std::wstring(5000, L'n')},
         1,
         1,
         1,
         5000},
        {"empty file", "", true, {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder(L"bad");
        const std::wstring file = folder.Child(L"damaged.ini");
        WriteBytes(file, c.bytes);
        AgeFile(file);
        const Dump dump = DumpFile(file, c.readEntries);
        ASSERT_GE(dump.sections.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(Utf8(dump.sections[i]), Utf8(c.first[i]));
        EXPECT_EQ(dump.sections.size(), c.sections);
        EXPECT_EQ(dump.entries, c.entries);
        EXPECT_EQ(dump.longestValue, c.longestValue);
        EXPECT_EQ(dump.longestSection, c.longestSection);
        EXPECT_TRUE(ReadBytes(file) == c.bytes) << "the file changed";
    }
}

TEST(CIniFileBadInput, BinaryGarbageGivesWhatThePlatformListsAndStaysUnchanged) {
    TempFolder folder(L"bad");
    const std::wstring file = folder.Child(L"garbage.ini");
    const std::string bytes = Garbage(64 * 1024);
    WriteBytes(file, bytes);
    AgeFile(file);
    const std::vector<std::wstring> expected = PlatformSectionNames(platform::ToAnsi(file).c_str());
    const Dump dump = DumpFile(file, true);
    EXPECT_EQ(Utf8All(dump.sections), Utf8All(expected));
    EXPECT_TRUE(ReadBytes(file) == bytes) << "the file changed";
}

TEST(CIniFileBadInput, AMissingFileOrAFolderGivesDefaultsAndNoEventsAndIsNotCreated) {
    TempFolder folder(L"bad");
    const std::wstring missing = folder.Child(L"missing.ini");
    const std::wstring directory = folder.Child(L"directory.ini");
    ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
    for (const std::wstring& path : {missing, directory}) {
        SCOPED_TRACE(Utf8(path));
        {
            Recorder recorder;
            CIniFile ini;
            ini.SetListener(&recorder);
            ini.EnumSections(path);
            ini.EnumSectionEntries(L"S");
            EXPECT_TRUE(recorder.events.empty());
            EXPECT_EQ(ini.EntryRead(L"k", L" fallback ; c"), L"fallback");
            EXPECT_FALSE(ini.SectionRead(VbBool::True()).has_value());
            EXPECT_FALSE(ini.SectionRead().has_value());
        }
        EXPECT_FALSE(test_support::FileExists(path));
    }
    EXPECT_TRUE(test_support::FolderExists(directory));
}

}  // namespace
}  // namespace config_viewer
