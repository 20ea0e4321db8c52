#include "diagnosis/core/dotnet_section.h"

#include "diagnosis/core/line_end.h"

namespace diagnosis {

namespace {

struct VersionRow {
    const wchar_t* valuePath;
    const wchar_t* label;
    const wchar_t* framework;
};

constexpr VersionRow kVersionRows[kDotNetVersionCount] = {
    {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727\\Version",
     L".NET Framework 2.0 version:", L"2.0"},
    {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.0\\Version",
     L".NET Framework 3.0 version:", L"3.0"},
    {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v3.5\\Version",
     L".NET Framework 3.5 version:", L"3.5"},
};

constexpr const wchar_t* kReleaseValuePath =
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full\\Release";

struct ReleaseRow {
    const wchar_t* number;  // compared as text, exact equality only
    const wchar_t* lineText;
};

// Compared in this order; there is no default row, so an unlisted or newer number gives no line.
constexpr ReleaseRow kReleaseRows[] = {
    {L"378389", L".NET Framework 4.5"},
    {L"378675", L".NET Framework 4.5.1 installed with Windows 8.1"},
    {L"378758", L".NET Framework 4.5.1 installed on Windows 8, Windows 7 SP1, or Windows Vista SP2"},
    {L"379893", L".NET Framework 4.5.2"},
    {L"393295", L".NET Framework 4.6 installed with Windows 10"},
    {L"393297", L".NET Framework 4.6 installed on all other Windows OS versions"},
    {L"394254", L".NET Framework 4.6.1 installed on Windows 10"},
    {L"394271", L".NET Framework 4.6.1 installed on all other Windows OS versions"},
    {L"394802", L".NET Framework 4.6.2 installed on Windows 10 Anniversary Update"},
    {L"394806", L".NET Framework 4.6.2 installed on all other Windows OS versions"},
    {L"460798", L".NET Framework 4.7 installed on Windows 10 Creators Update"},
    {L"460805", L".NET Framework 4.7 installed on all other Windows OS versions"},
};

constexpr const wchar_t* kUpdatesBasePath = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Updates\\";
constexpr const wchar_t* kClientProfile = L"Microsoft .NET Framework 4 Client Profile";
constexpr const wchar_t* kExtended = L"Microsoft .NET Framework 4 Extended";
constexpr const wchar_t* kInstalledValueName = L"\\ThisVersionInstalled";
constexpr const wchar_t* kInstalled = L"Y";  // exactly one capital letter

struct UpdateRow {
    const wchar_t* product;  // its subkey's name
    const wchar_t* kbId;
    const wchar_t* lineText;
};

// Read and listed in this order. Three ids stand under both products: separate rows, each read under its
// own product subkey.
constexpr UpdateRow kUpdateRows[kDotNetUpdateCount] = {
    {kClientProfile, L"KB2160841",
     L"KB2160841  Security Update for Microsoft .NET Framework 4 Client Profile (KB2160841)"},
    {kClientProfile, L"KB2446708",
     L"KB2446708  Security Update for Microsoft .NET Framework 4 Client Profile (KB2446708)"},
    {kClientProfile, L"KB2468871", L"KB2468871  Update for Microsoft .NET Framework 4 Client Profile (KB2468871)"},
    {kClientProfile, L"KB2468871v2",
     L"KB2468871v2  Update for Microsoft .NET Framework 4 Client Profile (KB2468871v2)"},
    {kClientProfile, L"KB2478663",
     L"KB2478663  Security Update for Microsoft .NET Framework 4 Client Profile (KB2478663)"},
    {kClientProfile, L"KB2518870",
     L"KB2518870  Security Update for Microsoft .NET Framework 4 Client Profile (KB2518870)"},
    {kClientProfile, L"KB2533523", L"KB2533523  Update for Microsoft .NET Framework 4 Client Profile (KB2533523)"},
    {kClientProfile, L"KB2539636",
     L"KB2539636  Security Update for Microsoft .NET Framework 4 Client Profile (KB2539636)"},
    {kClientProfile, L"KB2572078",
     L"KB2572078  Security Update for Microsoft .NET Framework 4 Client Profile (KB2572078)"},
    {kClientProfile, L"KB2633870",
     L"KB2633870  Security Update for Microsoft .NET Framework 4 Client Profile (KB2633870)"},
    {kClientProfile, L"KB2656351",
     L"KB2656351  Security Update for Microsoft .NET Framework 4 Client Profile (KB2656351)"},
    {kExtended, L"KB2416472", L"KB2416472  Security Update for Microsoft .NET Framework 4 Extended (KB2416472)"},
    {kExtended, L"KB2468871", L"KB2468871  Update for Microsoft .NET Framework 4 Extended (KB2468871)"},
    {kExtended, L"KB2487367", L"KB2487367  Security Update for Microsoft .NET Framework 4 Extended (KB2487367)"},
    {kExtended, L"KB2533523", L"KB2533523  Update for Microsoft .NET Framework 4 Extended (KB2533523)"},
    {kExtended, L"KB2656351", L"KB2656351  Security Update for Microsoft .NET Framework 4 Extended (KB2656351)"},
};

// What the section shows for a value: its text, or its value path when it could not be read.
std::wstring TextOrValuePath(const std::optional<platform::RegistryValue>& value, const wchar_t* valuePath) {
    return value ? value->text : std::wstring(valuePath);
}

std::wstring UpdateValuePath(const UpdateRow& row) {
    return std::wstring(kUpdatesBasePath) + row.product + L"\\" + row.kbId + kInstalledValueName;
}

void ReadUpdates(RegistryValueReader& reader, bool (&installed)[kDotNetUpdateCount]) {
    for (int i = 0; i < kDotNetUpdateCount; ++i) {
        const std::optional<platform::RegistryValue> marker = reader.Read(UpdateValuePath(kUpdateRows[i]));
        installed[i] = marker && marker->text == kInstalled;
    }
}

std::wstring UpdateList(const bool (&installed)[kDotNetUpdateCount]) {
    std::wstring list;
    for (int i = 0; i < kDotNetUpdateCount; ++i) {
        if (!installed[i]) continue;
        // Only the table's first row starts the list without a line end; any later row adds one first,
        // even when nothing stands before it yet.
        if (i != 0) list += kCrLf;
        list += kUpdateRows[i].lineText;
    }
    return list;
}

}  // namespace

DotNetFacts ReadDotNetFacts(RegistryValueReader& reader) {
    DotNetFacts facts;
    for (int i = 0; i < kDotNetVersionCount; ++i) facts.versions[i] = reader.Read(kVersionRows[i].valuePath);
    facts.release = reader.Read(kReleaseValuePath);
    ReadUpdates(reader, facts.updatesInstalled);
    return facts;
}

std::wstring DotNetSectionText(const DotNetFacts& facts) {
    std::wstring text;
    for (int i = 0; i < kDotNetVersionCount; ++i) {
        text += kVersionRows[i].label;
        text += TextOrValuePath(facts.versions[i], kVersionRows[i].valuePath);
        text += kCrLf;
    }
    const wchar_t* releaseLine = DotNetReleaseLine(TextOrValuePath(facts.release, kReleaseValuePath));
    const std::wstring updates = UpdateList(facts.updatesInstalled);
    if (releaseLine) {
        text += releaseLine;
        // A list that begins with a line text (its first row was found) needs a line end after the 4.x line;
        // one that begins with CR LF brings its own, and an empty one leaves the 4.x line last.
        const bool startsWithLineText = !updates.empty() && updates.compare(0, 2, kCrLf) != 0;
        if (startsWithLineText) text += kCrLf;
    }
    text += updates;
    return text;
}

std::wstring GetDotNetVersion(RegistryValueReader& reader) { return DotNetSectionText(ReadDotNetFacts(reader)); }

std::wstring GetDotNetSP(RegistryValueReader& reader) {
    bool installed[kDotNetUpdateCount] = {};
    ReadUpdates(reader, installed);
    return UpdateList(installed);
}

const wchar_t* DotNetFrameworkName(int index) { return kVersionRows[index].framework; }
const wchar_t* DotNetUpdateId(int index) { return kUpdateRows[index].kbId; }
const wchar_t* DotNetUpdateProduct(int index) { return kUpdateRows[index].product; }
// The line text is "<id>  <title>".
const wchar_t* DotNetUpdateTitle(int index) {
    return kUpdateRows[index].lineText + std::char_traits<wchar_t>::length(kUpdateRows[index].kbId) + 2;
}

const wchar_t* DotNetReleaseLine(const std::wstring& release) {
    for (const ReleaseRow& row : kReleaseRows) {
        if (release == row.number) return row.lineText;
    }
    return nullptr;
}

}  // namespace diagnosis
