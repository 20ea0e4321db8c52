// The real VelkarDiag.exe started with arguments, as a script would: the file it writes, its exit code and
// messages, and that it never shows a window or touches the clipboard. The report and the dump are compared
// with what the program's own windows show in the same prefix. Started as Explorer starts it, with no console:
// a lone file opens in the viewer, and a bad command line says why in a box where a person can see it.
#include <gtest/gtest.h>
#include <windows.h>

#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_viewer/viewer_ids.h"
#include "diagnosis/diagnosis_ids.h"
#include "platform/unique.h"
#include "platform/window_station.h"
#include "tests/support/clipboard.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
#include "tests/support/lines.h"
#include "tests/support/message_pump.h"
#include "tests/support/processes.h"
#include "tests/support/registry.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"
#include "velkar_version.h"

namespace {

using test_support::CommandLine;
using test_support::CommandLineRun;
using test_support::ControlText;
using test_support::InheritableFile;
using test_support::ProcessOptions;
using test_support::ProgramPath;
using test_support::RunCommandLine;
using test_support::RunningProgram;
using test_support::SeedClipboard;
using test_support::Utf8;

const std::string kBom = "\xEF\xBB\xBF";

std::wstring FromUtf8(const std::string& bytes) { return test_support::Decode(bytes, CP_UTF8); }

// The text of an output file: its bytes after the byte-order mark, decoded; "<no BOM>" when the mark is missing.
std::wstring OutputText(const std::wstring& file) {
    const std::string bytes = test_support::ReadBytes(file);
    if (bytes.compare(0, kBom.size(), kBom) != 0) return L"<no BOM>" + FromUtf8(bytes);
    return FromUtf8(bytes.substr(kBom.size()));
}

void ExpectNoWindowAndClipboardUntouched(const CommandLineRun& run, DWORD clipboardSequence, const std::wstring& seed) {
    EXPECT_EQ(run.windowsCreated, 0);
    EXPECT_EQ(run.topLevelWindowsSeen, 0u);
    EXPECT_EQ(GetClipboardSequenceNumber(), clipboardSequence);
    EXPECT_EQ(test_support::ClipboardText(), seed);
}

// The file system's identity of a file: a file rewritten in place keeps it, a file replaced by another does not.
unsigned long long FileIndex(const std::wstring& path) {
    platform::UniqueHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return 0;
    return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

std::vector<std::wstring> FolderListing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    platform::UniqueFind search(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!search) return names;
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search.Get(), &data));
    std::sort(names.begin(), names.end());
    return names;
}

// The environment both children of a comparison get, so that their environment sections can agree.
std::wstring SharedEnvironment() {
    const std::wstring entries[] = {L"SystemRoot=C:\\windows", L"windir=C:\\windows",
                                    L"PATH=C:\\windows\\system32;C:\\windows", L"VELKAR_CLI_TEST=\u00F8 \u03A9"};
    return test_support::MakeEnvironmentBlock(entries, std::size(entries));
}

// Every JSON document the tests make is kept in the build folder's json-documents, where the host's check
// (tests/json/check_documents.py) parses it strictly, validates it against its schema and compares it with the
// files kept beside it. The folder is emptied at its first use in a run.
std::wstring JsonDocumentsFolder() {
    static const std::wstring folder = [] {
        const std::wstring path = test_support::BesideThisProgram(L"json-documents");
        test_support::RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }();
    return folder;
}

// What this test knows of the computer and of the account that it and its children run as, each learned its own
// way: the computer's name from GetComputerNameW, the account's name from the system's whoami.exe, its SID from
// this process's token. The host's check compares a document's "computer" and "account" with these lines.
std::string OriginFacts() {
    wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    EXPECT_TRUE(GetComputerNameW(computer, &size));

    test_support::TempFolder folder(L"whoami");
    const std::wstring outPath = folder.Child(L"out.txt");
    {
        platform::UniqueHandle out = InheritableFile(outPath);
        test_support::ProcessOptions how;
        how.standardHandles = test_support::StandardHandles::These;
        how.output = out.Get();
        const std::wstring whoami = L"C:\\windows\\system32\\whoami.exe";
        const test_support::StartedProcess child = test_support::StartProcess(test_support::CommandLine(whoami), how);
        EXPECT_TRUE(child);
        EXPECT_EQ(child ? WaitForSingleObject(child.process.Get(), 60000) : WAIT_FAILED, WAIT_OBJECT_0);
    }
    std::wstring account = test_support::Decode(test_support::ReadBytes(outPath), CP_OEMCP);
    while (!account.empty() && (account.back() == L'\n' || account.back() == L'\r')) account.pop_back();

    std::wstring sid;
    platform::UniqueHandle token;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put()));
    alignas(TOKEN_USER) unsigned char user[512];
    DWORD length = 0;
    if (GetTokenInformation(token.Get(), TokenUser, user, sizeof(user), &length)) {
        wchar_t* text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text)) sid = text;
        LocalFree(text);
    }
    EXPECT_NE(sid, L"");
    return Utf8(std::wstring(computer, size) + L"\n" + account + L"\n" + sid + L"\n");
}

struct Beside {
    const wchar_t* suffix;  // "window.txt", "viewer.txt", "environment", "origin"
    std::string bytes;
};

// Moves a JSON document the program wrote into the kept folder as NAME.json, with what it must agree with.
void KeepJsonDocument(const std::wstring& written, const std::wstring& name, const std::vector<Beside>& beside) {
    const std::string bytes = test_support::ReadBytes(written);
    EXPECT_EQ(bytes.compare(0, 2, "{\n"), 0) << "no byte-order mark, an object first: " << bytes.substr(0, 8);
    EXPECT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : bytes, "}\n");
    const std::wstring kept = JsonDocumentsFolder() + L"\\" + name;
    EXPECT_TRUE(
        MoveFileExW(written.c_str(), (kept + L".json").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
    for (const Beside& file : beside) test_support::WriteBytes(kept + L"." + file.suffix, file.bytes);
}

// The user's Documents folder moved, for the owner's lifetime, to a new folder whose product folder has a path of
// `productLength` characters or more (the known folder itself stays within MAX_PATH, as the shell needs). The
// shell reads the user's folder from User Shell Folders; the value it had is put back.
class LongDocumentsFolder {
public:
    explicit LongDocumentsFolder(size_t productLength) : base_(L"cli-long") {
        path_ = base_.Path();
        const size_t product = std::wstring(L"\\Tolvek\\TolvekV\u00F8rk").size();
        while (path_.size() + product < productLength) {
            path_ += L"\\" + std::wstring(std::min<size_t>(50, productLength - product - path_.size()), L'd');
            CreateDirectoryW((L"\\\\?\\" + path_).c_str(), nullptr);
        }
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key_.Put(),
                        nullptr);
        DWORD size = 0;
        had_ = RegQueryValueExW(key_.Get(), L"Personal", nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
        if (had_) {
            old_.resize(size);
            RegQueryValueExW(key_.Get(), L"Personal", nullptr, &type_, old_.data(), &size);
        }
        RegSetValueExW(key_.Get(), L"Personal", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(path_.c_str()),
                       static_cast<DWORD>((path_.size() + 1) * sizeof(wchar_t)));
    }
    LongDocumentsFolder(const LongDocumentsFolder&) = delete;
    LongDocumentsFolder& operator=(const LongDocumentsFolder&) = delete;
    ~LongDocumentsFolder() {
        if (had_) {
            RegSetValueExW(key_.Get(), L"Personal", 0, type_, old_.data(), static_cast<DWORD>(old_.size()));
        } else {
            RegDeleteValueW(key_.Get(), L"Personal");
        }
        test_support::RemoveTree(L"\\\\?\\" + base_.Path() + L"\\" + std::wstring(50, L'd'));
    }
    const std::wstring& Path() const { return path_; }

private:
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    test_support::TempFolder base_;
    std::wstring path_;
    platform::UniqueHkey key_;
    bool had_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> old_;
};

// Whether the report document says that the product folder under the known folder of this id exists.
std::string ExistsOf(const std::string& json, const char* knownFolderId) {
    const size_t entry = json.find(std::string("\"knownFolderId\": \"") + knownFolderId);
    const size_t exists = json.find("\"exists\": ", entry);
    if (entry == std::string::npos || exists == std::string::npos) return "(missing)";
    return json.substr(exists + 10, json.find(',', exists) - exists - 10);
}

TEST(CommandLineEndToEnd, ReportEqualsTheWindowsReportForEachSetOfOptions) {
    const std::wstring environment = SharedEnvironment();
    test_support::TempFolder folder(L"cli-report");
    const std::wstring seed = L"clipboard seed \u00F8";
    struct Case {
        const wchar_t* switches;
        bool probe, environment, dotNet;
        size_t products;  // product folders made; with one, the other two blocks show "Failed" and no short form
        bool update;      // .NET Framework 4 update KB2468871 recorded in the registry
        bool longDocuments = false;  // Documents moved so that its product folder's path has 260 characters or more
    };
    const Case cases[] = {
        {L"", true, true, true, 1, false},
        {L" /noprobe", false, true, true, 3, false},
        {L" -NOENVIRON", true, false, true, 3, true},
        {L" /NoDotNet", true, true, false, 3, false},
        {L" /noprobe /noenviron /nodotnet", false, false, false, 3, false},
        {L" /noenviron /nodotnet", true, false, false, 3, false, true},
    };
    const std::string origin = OriginFacts();
    const std::wstring updates = L"HKLM\\SOFTWARE\\Microsoft\\Updates";
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.switches));
        std::unique_ptr<LongDocumentsFolder> longDocuments;
        if (c.longDocuments) longDocuments = std::make_unique<LongDocumentsFolder>(MAX_PATH + 8);
        const test_support::ProductFolders productFolders(c.products);
        std::optional<test_support::SeededKey> update;
        if (c.update) {
            ASSERT_FALSE(test_support::Reg(L"query \"" + updates + L"\" /reg:32"));
            update.emplace(updates);
            const std::wstring kb = updates + L"\\Microsoft .NET Framework 4 Client Profile\\KB2468871";
            ASSERT_TRUE(test_support::Reg(L"add \"" + kb + L"\" /v ThisVersionInstalled /t REG_SZ /d Y /f /reg:32"));
        }
        if (c.longDocuments) {
            ASSERT_GE(productFolders.Paths()[2].size(), static_cast<size_t>(MAX_PATH));
            ASSERT_EQ(productFolders.Paths()[2].compare(0, longDocuments->Path().size(), longDocuments->Path()), 0);
        }
        std::wstring window;
        {
            RunningProgram program(CommandLine(ProgramPath()), {&environment});
            HWND main = program.MainWindow();
            ASSERT_NE(main, nullptr);
            HWND frame = GetDlgItem(main, IDC_FRMAIN);
            const std::pair<int, bool> options[] = {{IDC_CHKINCLUDEREAD, c.probe},
                                                    {IDC_CHKENVIRONPARAMETERS, c.environment},
                                                    {IDC_CHKNETVERSION, c.dotNet}};
            for (const auto& [id, on] : options) {
                if (on) SendMessageW(GetDlgItem(frame, id), BM_CLICK, 0, 0);
            }
            SendMessageW(GetDlgItem(frame, IDC_CMDGETPATHS), BM_CLICK, 0, 0);
            window = ControlText(GetDlgItem(main, IDC_TXTPATHS));
        }
        const DWORD sequence = SeedClipboard(seed);
        const std::wstring file = folder.Child(L"report.txt");
        const CommandLineRun run = RunCommandLine(L"/report \"" + file + L"\"" + c.switches, {&environment});
        EXPECT_EQ(run.exitCode, 0) << Utf8(run.error);
        EXPECT_EQ(run.error, L"");
        EXPECT_EQ(OutputText(file), window + L"\r\n");
        EXPECT_EQ(window.find(L"AppPath Read Write file OK") != std::wstring::npos, c.probe) << Utf8(window);
        ExpectNoWindowAndClipboardUntouched(run, sequence, seed);
        EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::wstring>{L".", L"..", L"report.txt"}));

        // The same facts as JSON: the host's check renders them as the report's lines and compares with the window.
        const std::wstring json = folder.Child(L"report.json");
        const CommandLineRun jsonRun = RunCommandLine(L"/report \"" + json + L"\" /json" + c.switches, {&environment});
        EXPECT_EQ(jsonRun.exitCode, 0) << Utf8(jsonRun.error);
        EXPECT_EQ(jsonRun.error, L"");
        ExpectNoWindowAndClipboardUntouched(jsonRun, sequence, seed);
        EXPECT_EQ(FolderListing(folder.Path()),
                  (std::vector<std::wstring>{L".", L"..", L"report.json", L"report.txt"}));
        // Documents, the third product folder: there when the case made it, at any length of its path.
        EXPECT_EQ(ExistsOf(test_support::ReadBytes(json), "{FDD39AD0-238F-46AF-ADB4-6C85480369C7}"),
                  c.products == 3 ? "true" : "false");
        KeepJsonDocument(json, L"report-options-" + std::to_wstring(&c - cases),
                         {{L"window.txt", Utf8(window)}, {L"origin", origin}});
    }
}

TEST(CommandLineEndToEnd, JsonReadsBackHostileEnvironmentValuesExactly) {
    std::wstring controls;
    for (wchar_t c = 1; c < 0x20; ++c) controls += c;
    std::wstring longValue;
    while (longValue.size() < 32000) longValue += L"0123456789abcdef\u00F8";
    longValue.resize(32000);
    const std::wstring entries[] = {
        L"SystemRoot=C:\\windows",
        L"windir=C:\\windows",
        L"PATH=C:\\windows\\system32;C:\\windows",
        L"VELKAR_QUOTES=say \"hi\" \\ C:\\ \\\\server\\\"",
        L"VELKAR_LINES=a\r\nb\tc\rd\ne\r\n",
        L"VELKAR_CONTROLS=" + controls + L"\x7F end",
        L"VELKAR_LONG=" + longValue,
        L"VELKAR_ASTRAL=\U0001F600 \U00010348 \U0010FFFD",
        L"VELKAR_LONE=high " + std::wstring(1, static_cast<wchar_t>(0xD800)) + L" low " +
            std::wstring(1, static_cast<wchar_t>(0xDC00)) + L" end",
        L"=C:=C:\\Work",
        L"VELKAR_EQUALS==a=b=",
    };
    const std::wstring block = test_support::MakeEnvironmentBlock(entries, std::size(entries));
    test_support::TempFolder folder(L"cli-hostile");
    const std::wstring json = folder.Child(L"hostile.json");
    const CommandLineRun run = RunCommandLine(L"/report \"" + json + L"\" /json /noprobe /nodotnet", {&block});
    EXPECT_EQ(run.exitCode, 0) << Utf8(run.error);
    EXPECT_EQ(run.windowsCreated, 0);
    // The block as set, UTF-16LE: the check reads every entry back from the document, a lone surrogate as U+FFFD.
    std::string blockBytes;
    for (wchar_t unit : block) {
        blockBytes += static_cast<char>(unit & 0xFF);
        blockBytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    KeepJsonDocument(json, L"report-hostile-environment", {{L"environment", blockBytes}});
}

// The hook sees the windows of an ordinary start, so its silence above means something.
TEST(CommandLineEndToEnd, TheWindowWatchSeesTheOrdinaryStartsWindow) {
    bool closed = false;
    const auto closeTheWindow = [&closed](DWORD processId) {
        if (closed) return;
        const auto windows = test_support::TopLevelWindowsOfProcess(processId, VELKAR_DIAGNOSIS_CLASS);
        if (windows.empty()) return;
        PostMessageW(windows.front(), WM_CLOSE, 0, 0);
        closed = true;
    };
    const CommandLineRun run = RunCommandLine(L"", {}, closeTheWindow);
    EXPECT_TRUE(closed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GT(run.windowsCreated, 0);
    EXPECT_GT(run.topLevelWindowsSeen, 0u);
}

// The viewer's box after "&Read INI" with each name typed into its field, one viewer for all of them.
std::vector<std::wstring> ViewerDumps(const std::vector<std::wstring>& typed, const std::wstring& environment) {
    std::vector<std::wstring> dumps;
    RunningProgram program(CommandLine(ProgramPath()), {&environment});
    HWND main = program.MainWindow();
    if (!main) return dumps;
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_INIVIEWER, 0), 0);
    HWND viewer = program.WaitForDialog(L"Velkar INI File reader");
    if (!viewer) return dumps;
    for (const std::wstring& name : typed) {
        SendMessageW(GetDlgItem(viewer, IDC_CBOINIFILE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
        dumps.push_back(ControlText(GetDlgItem(viewer, IDC_TXTINIFILE)));
    }
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    test_support::WaitUntil([&] { return !IsWindow(viewer); });
    return dumps;
}

std::string LargeIni() {
    std::string text;
    for (int section = 0; section < 10; ++section) {
        text += "[Section" + std::to_string(section) + "]\r\n";
        for (int entry = 0; entry < 1000; ++entry) {
            text += "key" + std::to_string(entry) + "=value " + std::to_string(section * 1000 + entry) + " ; note\r\n";
        }
    }
    return text;
}

TEST(CommandLineEndToEnd, IniDumpEqualsTheViewersDump) {
    test_support::TempFolder folder(L"cli-ini");
    const std::wstring environment = SharedEnvironment();
    // A bare name means the Windows folder, as typed into the viewer.
    const std::wstring bareName = L"velkar-cli-bare.ini";
    const std::wstring inWindows = L"C:\\windows\\" + bareName;
    const test_support::TestFile removeBare(inWindows);
    struct Fixture {
        std::wstring typed;  // what goes into the viewer's field and after /ini
        std::wstring path;   // where the fixture is written
        std::string bytes;
    };
    const std::vector<Fixture> fixtures = {
        {folder.Child(L"plain.ini"), folder.Child(L"plain.ini"),
         "[First]\r\nname=value ; remark\r\nspaced =  v w  \r\n[Empty]\r\n[Last]\r\nx=\"q ; r\"\r\n"},
        {folder.Child(L"large.ini"), folder.Child(L"large.ini"), LargeIni()},
        {folder.Child(L"damaged \u00F8.ini"), folder.Child(L"damaged \u00F8.ini"),
         std::string("junk before any section\r\n[Broken\r\nk=v\r\n[Dup]\r\na=1\r\n[Dup]\r\nb=2\r\n=novalue\r\n"
                     "noequals\r\n\x01\x02\x7f\r\n[Tail]\r\nv=\xF8\r\nlast=1")},
        {bareName, inWindows, "[Bare]\r\nfrom=windows folder\r\n"},
    };
    std::vector<std::wstring> typed;
    for (const Fixture& fixture : fixtures) {
        test_support::WriteBytes(fixture.path, fixture.bytes);
        typed.push_back(fixture.typed);
    }
    const std::vector<std::wstring> viewer = ViewerDumps(typed, environment);
    ASSERT_EQ(viewer.size(), fixtures.size());
    EXPECT_EQ(viewer[3], L"[Bare]\r\nfrom=windows folder\r\n");
    EXPECT_EQ(std::count(viewer[1].begin(), viewer[1].end(), L'\n'), 10000 + 10 + 9);  // entries, sections, gaps

    const std::wstring seed = L"ini clipboard seed";
    const DWORD sequence = SeedClipboard(seed);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(Utf8(fixtures[i].typed));
        const std::wstring out = folder.Child(L"dump-" + std::to_wstring(i) + L".txt");
        const CommandLineRun run =
            RunCommandLine(L"/ini \"" + fixtures[i].typed + L"\" \"" + out + L"\"", {&environment});
        EXPECT_EQ(run.exitCode, 0) << Utf8(run.error);
        EXPECT_EQ(OutputText(out), viewer[i] + L"\r\n");
        ExpectNoWindowAndClipboardUntouched(run, sequence, seed);
    }
    // As JSON: the host's check compares the sections and entries with the viewer's text, and where and as whom
    // the document was made with what this test learns of the computer and the account.
    const std::string origin = OriginFacts();
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(Utf8(fixtures[i].typed));
        const std::wstring out = folder.Child(L"dump-" + std::to_wstring(i) + L".json");
        const CommandLineRun run =
            RunCommandLine(L"/ini \"" + fixtures[i].typed + L"\" \"" + out + L"\" /json", {&environment});
        EXPECT_EQ(run.exitCode, 0) << Utf8(run.error);
        ExpectNoWindowAndClipboardUntouched(run, sequence, seed);
        KeepJsonDocument(out, L"ini-" + std::to_wstring(i), {{L"viewer.txt", Utf8(viewer[i])}, {L"origin", origin}});
    }
}

// The message for a FILE named as an INI file, which no verb writes.
std::wstring IniFileProblem(const std::wstring& file) {
    return L"VelkarDiag.exe: FILE \"" + file +
           L"\" ends in .ini: the program writes a text or JSON document, never an INI file; with /ini, INIFILE comes "
           L"first";
}

struct FailureCase {
    const wchar_t* name;
    bool lockExisting;       // existing.txt is held open without sharing while the program runs
    std::wstring arguments;  // "{dir}" stands for the case's folder, "{short}" for the INI file's 8.3 form
    int exitCode;
    std::wstring message;   // the start of standard error; "{dir}" as above
    bool readOnly = false;  // existing.txt and the empty folder carry the read-only attribute
};

std::wstring Replaced(std::wstring text, const std::wstring& placeholder, const std::wstring& value) {
    for (size_t at; (at = text.find(placeholder)) != std::wstring::npos;) text.replace(at, placeholder.size(), value);
    return text;
}

// Runs each case against a folder holding existing.txt and an empty folder: the exit code and message are as
// given, and nothing in the folder changes.
template <size_t Count>
void ExpectFailuresWriteNothing(const FailureCase (&cases)[Count]) {
    const std::wstring usageStart = L"\r\n\r\nVelkar Vork System Diagnosis ";
    const std::string existingBytes = "existing content, longer than any usage line would be\r\n";
    const std::string iniBytes = "[Paths]\r\nData=C:\\Data ; where the product keeps its files\r\n[Empty]\r\n";
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        test_support::TempFolder folder(L"cli-fail");
        const std::wstring ini = folder.Child(L"TolvekV\u00F8rk.ini");
        test_support::WriteBytes(folder.Child(L"existing.txt"), existingBytes);
        const std::wstring conf = folder.Child(L"TolvekV\u00F8rk.conf");  // an INI file by another name
        test_support::WriteBytes(ini, iniBytes);
        test_support::WriteBytes(conf, iniBytes);
        test_support::WriteBytes(folder.Child(L"\u03A9.ini"), iniBytes);  // a name code page 1252 cannot hold
        CreateDirectoryW(folder.Child(L"folder").c_str(), nullptr);
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesW(folder.Child(L"existing.txt").c_str(), FILE_ATTRIBUTE_READONLY));
            ASSERT_TRUE(SetFileAttributesW(folder.Child(L"folder").c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const std::vector<std::wstring> before = FolderListing(folder.Path());
        platform::UniqueHandle lock;
        if (c.lockExisting) {
            lock.Reset(CreateFileW(folder.Child(L"existing.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
            ASSERT_TRUE(lock);
        }

        const std::wstring shortConf = test_support::ShortPathOf(conf);
        if (c.arguments.find(L"{short}") != std::wstring::npos) {
            ASSERT_FALSE(shortConf.empty());
        }
        const std::wstring arguments = Replaced(Replaced(c.arguments, L"{dir}", folder.Path()), L"{short}", shortConf);
        const CommandLineRun run = RunCommandLine(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::wstring message = Replaced(c.message, L"{dir}", folder.Path());
        EXPECT_EQ(run.error.substr(0, message.size()), message) << Utf8(run.error);
        if (c.exitCode == 2) {
            EXPECT_EQ(run.error.substr(run.error.find(L"\r\n"), usageStart.size()), usageStart) << Utf8(run.error);
        } else {
            EXPECT_EQ(run.error.size(), message.size() + 2);
        }
        EXPECT_EQ(run.output, L"");
        EXPECT_EQ(run.windowsCreated, 0);  // an error is where a box would come from
        lock.Reset();
        EXPECT_EQ(FolderListing(folder.Path()), before);
        EXPECT_EQ(test_support::ReadBytes(folder.Child(L"existing.txt")), existingBytes);
        const DWORD attributes = GetFileAttributesW(folder.Child(L"existing.txt").c_str());
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY), c.readOnly);
        EXPECT_EQ(test_support::ReadBytes(ini), iniBytes);
        EXPECT_EQ(test_support::ReadBytes(conf), iniBytes);
        EXPECT_EQ(FolderListing(folder.Child(L"folder")), (std::vector<std::wstring>{L".", L".."}));
    }
}

// A reason after "cannot write/read ...:" is the system's message for the error, here as Wine's English text (the
// test prefix's locale): typed out rather than asked of the system as the program does, so that a message with
// its line end left in, another error's text or one in another language fails.
TEST(CommandLineEndToEnd, BadCommandLinesAndUnwritableOutputsWriteNothing) {
    const std::wstring sameFile = L"VelkarDiag.exe: FILE and INIFILE are the same file \"{dir}\\TolvekV\u00F8rk.conf\"";
    const FailureCase cases[] = {
        {L"unknown switch", false, L"/report \"{dir}\\existing.txt\" /x", 2, L"VelkarDiag.exe: unknown switch \"/x\""},
        {L"no FILE", false, L"/report", 2, L"VelkarDiag.exe: /report needs FILE"},
        {L"FILE before its switch", false, L"\"{dir}\\existing.txt\" /report", 2,
         L"VelkarDiag.exe: unexpected argument \"{dir}\\existing.txt\": FILE comes after /report"},
        {L"extra argument", false, L"/report \"{dir}\\existing.txt\" more", 2,
         L"VelkarDiag.exe: unexpected argument \"more\""},
        {L"empty INIFILE", false, L"/ini \"\" \"{dir}\\existing.txt\"", 2, L"VelkarDiag.exe: INIFILE is empty"},
        {L"no FILE after INIFILE", false, L"-INI win.ini", 2, L"VelkarDiag.exe: -INI needs INIFILE and FILE"},
        {L"option without /report", false, L"/noprobe", 2, L"VelkarDiag.exe: /noprobe needs /report"},
        {L"FILE is a folder", false, L"/report \"{dir}\\folder\"", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\folder\": it is a folder; FILE must name a file."},
        {L"folder missing", false, L"/report \"{dir}\\missing\\r.txt\"", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\missing\\r.txt\": Path not found."},
        {L"FILE held open by another", true, L"/report \"{dir}\\existing.txt\" /noenviron", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is in use by another program."},
        // Left alone before anything is made, rather than Windows' "access denied" or Wine replacing it.
        {L"FILE is read-only", false, L"/report \"{dir}\\existing.txt\" /noenviron", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is read-only.", true},
        {L"ini FILE is read-only", false, L"/ini \"{dir}\\TolvekV\u00F8rk.conf\" \"{dir}\\existing.txt\"", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is read-only.", true},
        {L"FILE is a read-only folder", false, L"/report \"{dir}\\folder\"", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\folder\": it is a folder; FILE must name a file.", true},
        {L"invalid name", false, L"/ini win.ini \"{dir}\\a<b>.txt\"", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\a<b>.txt\": Invalid name."},
        {L"INIFILE missing", false, L"/ini \"{dir}\\missing.ini\" \"{dir}\\existing.txt\"", 1,
         L"VelkarDiag.exe: cannot read INIFILE \"{dir}\\missing.ini\": File not found."},
        {L"INIFILE is a folder", false, L"/ini \"{dir}\\folder\" \"{dir}\\existing.txt\"", 1,
         L"VelkarDiag.exe: cannot read INIFILE \"{dir}\\folder\": it is a folder, not a file."},
        {L"INIFILE held open by another", true, L"/ini \"{dir}\\existing.txt\" \"{dir}\\dump.txt\"", 1,
         L"VelkarDiag.exe: cannot read INIFILE \"{dir}\\existing.txt\": Sharing violation."},
        {L"swapped: a missing dump named as INIFILE, the product's INI file as FILE", false,
         L"/ini \"{dir}\\dump.txt\" \"{dir}\\TolvekV\u00F8rk.ini\"", 2, IniFileProblem(L"{dir}\\TolvekV\u00F8rk.ini")},
        {L"swapped: an earlier dump named as INIFILE, the product's INI file as FILE", false,
         L"/ini \"{dir}\\existing.txt\" \"{dir}\\TolvekV\u00F8rk.ini\"", 2,
         IniFileProblem(L"{dir}\\TolvekV\u00F8rk.ini")},
        {L"report onto the product's INI file, in capitals", false, L"/report \"{dir}\\TOLVEKV\u00D8RK.INI\"", 2,
         IniFileProblem(L"{dir}\\TOLVEKV\u00D8RK.INI")},
        // The file system's identity catches what the name does not: an INI file named otherwise.
        {L"FILE is INIFILE", false, L"/ini \"{dir}\\TolvekV\u00F8rk.conf\" \"{dir}\\TolvekV\u00F8rk.conf\"", 2,
         sameFile},
        {L"FILE is INIFILE in other letter case", false,
         L"/ini \"{dir}\\TolvekV\u00F8rk.conf\" \"{dir}\\TOLVEKV\u00D8RK.CONF\"", 2, sameFile},
        {L"FILE is INIFILE through ..", false,
         L"/ini \"{dir}\\TolvekV\u00F8rk.conf\" \"{dir}\\folder\\..\\TolvekV\u00F8rk.conf\"", 2, sameFile},
        {L"FILE is INIFILE's short form", false, L"/ini \"{dir}\\TolvekV\u00F8rk.conf\" \"{short}\"", 2, sameFile},
        {L"INIFILE's path outside the code page", false, L"/ini \"{dir}\\\u03A9.ini\" \"{dir}\\dump.txt\"", 1,
         L"VelkarDiag.exe: cannot read INIFILE \"{dir}\\\u03A9.ini\": Windows reads INI files through the system's "
         L"code page, which cannot hold this path."},
    };
    ExpectFailuresWriteNothing(cases);
}

// Many reports probing the same product folders at once, as on a terminal server or with a script beside the
// window: each verdict is the true one, and no probe leaves a file behind.
TEST(CommandLineEndToEnd, ReportsProbingTheSameFoldersAtOnceAllSeeThemWritable) {
    const test_support::ProductFolders products;
    for (const std::wstring& path : products.Paths()) ASSERT_TRUE(test_support::FolderExists(path)) << Utf8(path);
    test_support::TempFolder folder(L"cli-many");
    constexpr int kProcesses = 8;
    constexpr int kRounds = 3;
    std::vector<std::wstring> reports;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<platform::UniqueHandle> processes;
        std::vector<HANDLE> handles;
        for (int i = 0; i < kProcesses; ++i) {
            reports.push_back(folder.Child(L"r" + std::to_wstring(round) + L"-" + std::to_wstring(i) + L".txt"));
            test_support::StartedProcess child = test_support::StartProcess(
                CommandLine(ProgramPath(), L"/report \"" + reports.back() + L"\" /noenviron /nodotnet"));
            ASSERT_TRUE(child);
            handles.push_back(child.process.Get());
            processes.push_back(std::move(child.process));
        }
        ASSERT_EQ(WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 120000),
                  WAIT_OBJECT_0);
        for (HANDLE process : handles) {
            DWORD code = 99;
            GetExitCodeProcess(process, &code);
            EXPECT_EQ(code, 0u);
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("round %d: %d reports at once in %lld ms\n", round + 1, kProcesses,
                    static_cast<long long>(elapsed.count()));
    }
    for (const std::wstring& report : reports) {
        SCOPED_TRACE(Utf8(report));
        const std::vector<std::wstring> lines = test_support::Lines(OutputText(report));
        ASSERT_EQ(lines.size(), 15u);  // the report's 14 lines and the file's closing line end
        size_t verdict = 2;
        for (const wchar_t* label : {L"AppPath", L"MyRoamingPath", L"MyDocumentPath", L"AppPath Short",
                                     L"MyRoamingPath Short", L"MyDocumentPath Short"}) {
            EXPECT_EQ(lines[verdict], std::wstring(label) + L" Read Write file OK");
            verdict += 2;
        }
    }
    for (const std::wstring& path : products.Paths()) EXPECT_FALSE(test_support::FileExists(path + L"\\file.txt"));
}

TEST(CommandLineEndToEnd, JsonBadCommandLinesAndUnwritableOutputsWriteNothing) {
    const FailureCase cases[] = {
        {L"/json alone", false, L"/json", 2, L"VelkarDiag.exe: /json needs /report or /ini"},
        {L"/json twice", false, L"/report \"{dir}\\existing.txt\" /json -JSON", 2,
         L"VelkarDiag.exe: -JSON is given twice"},
        {L"/json without a verb", false, L"/json \"{dir}\\existing.txt\"", 2,
         L"VelkarDiag.exe: unexpected argument \"{dir}\\existing.txt\""},
        {L"report FILE held open by another", true, L"/report \"{dir}\\existing.txt\" /json /noenviron", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is in use by another program."},
        {L"ini FILE held open by another", true, L"/ini win.ini \"{dir}\\existing.txt\" /json", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is in use by another program."},
        {L"FILE is a folder", false, L"/report \"{dir}\\folder\" /json", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\folder\": it is a folder; FILE must name a file."},
        {L"report FILE is read-only", false, L"/report \"{dir}\\existing.txt\" /json /noenviron", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is read-only.", true},
        {L"ini FILE is read-only", false, L"/ini win.ini \"{dir}\\existing.txt\" /json", 1,
         L"VelkarDiag.exe: cannot write \"{dir}\\existing.txt\": the file is read-only.", true},
        {L"swapped, in capitals", false, L"/ini \"{dir}\\existing.txt\" \"{dir}\\TOLVEKV\u00D8RK.INI\" /json", 2,
         IniFileProblem(L"{dir}\\TOLVEKV\u00D8RK.INI")},
        {L"report onto the product's INI file", false, L"/report \"{dir}\\TolvekV\u00F8rk.ini\" /json", 2,
         IniFileProblem(L"{dir}\\TolvekV\u00F8rk.ini")},
    };
    ExpectFailuresWriteNothing(cases);
}

TEST(CommandLineEndToEnd, FileWithOslashRelativeExistingOrLong) {
    test_support::TempFolder folder(L"cli-paths");
    CreateDirectoryW(folder.Child(L"t\u00F8 \u03A9").c_str(), nullptr);
    test_support::WriteBytes(folder.Child(L"existing.txt"), std::string(10000, 'x'));
    const unsigned long long existingIndex = FileIndex(folder.Child(L"existing.txt"));
    ASSERT_NE(existingIndex, 0u);
    // Beyond MAX_PATH: nested folders of 50 characters each.
    std::wstring deep = folder.Path();
    while (deep.size() < MAX_PATH + 20) {
        deep += L"\\" + std::wstring(50, L'd');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    struct Case {
        const wchar_t* name;
        std::wstring typed;     // FILE as passed, relative to the case's current folder
        std::wstring fullPath;  // where it must land
    };
    const Case cases[] = {
        {L"oslash and omega", folder.Child(L"t\u00F8 \u03A9\\r\u00F8.txt"),
         folder.Child(L"t\u00F8 \u03A9\\r\u00F8.txt")},
        {L"relative", L"t\u00F8 \u03A9\\..\\relative.txt", folder.Child(L"relative.txt")},
        {L"existing, replaced", L"existing.txt", folder.Child(L"existing.txt")},
        {L"longer than MAX_PATH", deep + L"\\long.txt", L"\\\\?\\" + deep + L"\\long.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        ProcessOptions inFolder;
        inFolder.currentFolder = folder.Path();
        const CommandLineRun run = RunCommandLine(L"/report \"" + c.typed + L"\" /noenviron /nodotnet", inFolder);
        EXPECT_EQ(run.exitCode, 0) << Utf8(run.error);
        EXPECT_EQ(run.windowsCreated, 0);
        const std::wstring text = OutputText(c.fullPath);
        EXPECT_EQ(text.rfind(L"=============PATHS===============================\r\nAppPath = ", 0), 0u) << Utf8(text);
        EXPECT_EQ(text.size() - text.rfind(L"\r\n=================================================\r\n"), 53u);
    }
    EXPECT_EQ(FolderListing(folder.Path()),
              (std::vector<std::wstring>{L".", L"..", std::wstring(50, L'd'), L"existing.txt", L"relative.txt",
                                         L"t\u00F8 \u03A9"}));
    // Replaced in one step by a complete new file, not rewritten in place.
    EXPECT_NE(FileIndex(folder.Child(L"existing.txt")), existingIndex);
    test_support::RemoveTree(L"\\\\?\\" + folder.Child(std::wstring(50, L'd')));
}

// The characters of this process's console screen buffer, rows joined.
std::wstring ConsoleScreenText() {
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    platform::UniqueHandle owned(screen);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!owned || !GetConsoleScreenBufferInfo(screen, &info)) return L"<no console>";
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        line.resize(read);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        text += line + L"\n";
    }
    return text;
}

// No standard handles, and no console of its own: under Wine a child shares its parent's console even when it
// is a GUI program, which Windows never gives one; DETACHED_PROCESS makes it start without, as on Windows.
ProcessOptions WithoutHandlesOrConsole() {
    ProcessOptions options;
    options.standardHandles = test_support::StandardHandles::None;
    options.flags = DETACHED_PROCESS;
    return options;
}

TEST(CommandLineEndToEnd, WithoutStandardHandlesMessagesGoToTheParentsConsole) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const CommandLineRun run = RunCommandLine(L"/report", WithoutHandlesOrConsole());
    const std::wstring screen = ConsoleScreenText();
    FreeConsole();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(screen.find(L"VelkarDiag.exe: /report needs FILE\n\nVelkar Vork System Diagnosis"), std::wstring::npos)
        << Utf8(screen);
    EXPECT_EQ(run.windowsCreated, 0);
}

struct BoxedRun {
    CommandLineRun run;
    test_support::MessageBoxSeen box;  // the first box of the program's process, closed with OK once read
};

// Started as Explorer, a shortcut or the Run box start a program: no console and no standard handles.
BoxedRun RunWithNoConsole(const std::wstring& arguments, const std::wstring& desktop = std::wstring()) {
    FreeConsole();  // else the child would find this process's console
    BoxedRun boxed;
    ProcessOptions options = WithoutHandlesOrConsole();
    options.desktop = desktop;
    options.deadline = std::chrono::seconds(60);
    const auto readAndCloseTheBox = [&boxed](DWORD processId) {
        const auto boxes = test_support::TopLevelWindowsOfProcess(processId, L"#32770");
        if (boxes.empty() || boxed.box.shown) return;
        boxed.box = test_support::DescribeMessageBox(boxes.front());
        PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
    };
    boxed.run = RunCommandLine(arguments, options, readAndCloseTheBox);
    return boxed;
}

TEST(CommandLineEndToEnd, UsageOnRequest) {
    // Redirected: the usage on standard output, exit 0, no window.
    const CommandLineRun redirected = RunCommandLine(L"/?");
    EXPECT_EQ(redirected.exitCode, 0);
    EXPECT_EQ(redirected.output.rfind(L"" VELKAR_PRODUCT_NAME " " VELKAR_VERSION, 0), 0u) << Utf8(redirected.output);
    EXPECT_NE(redirected.output.find(L"/report FILE"), std::wstring::npos);
    EXPECT_EQ(redirected.error, L"");
    EXPECT_EQ(redirected.windowsCreated, 0);

    // From no console at all (a shortcut): a person asked, so a message box answers.
    const BoxedRun boxed = RunWithNoConsole(L"--help");
    EXPECT_TRUE(boxed.box.shown);
    EXPECT_EQ(boxed.box.title, L"Velkar Vork System Diagnosis");
    EXPECT_NE(boxed.box.text.find(L"/ini INIFILE FILE"), std::wstring::npos) << Utf8(boxed.box.text);
    EXPECT_EQ(boxed.run.exitCode, 0);
}

// Several files dropped on the program at once, and a mistyped switch in a shortcut: with no console the
// message and the usage come in a box, and the exit code once it is closed; redirected, they go to the file.
TEST(CommandLineEndToEnd, BadCommandLineFromNoConsoleSaysWhyInABox) {
    const std::wstring usageStart = L"\r\n\r\nVelkar Vork System Diagnosis " VELKAR_VERSION L"\r\n";
    const struct {
        const char* name;
        std::wstring arguments;
        std::wstring message;
    } cases[] = {
        {"two files", L"\"C:\\T\u00F8 a\\one.ini\" \"C:\\T\u00F8 a\\two.ini\"",
         L"VelkarDiag.exe: unexpected argument \"C:\\T\u00F8 a\\two.ini\": one file is opened at a time"},
        {"unknown switch", L"/reprot", L"VelkarDiag.exe: unknown switch \"/reprot\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxedRun boxed = RunWithNoConsole(c.arguments);
        EXPECT_TRUE(boxed.box.shown);
        EXPECT_EQ(boxed.box.title, L"Velkar Vork System Diagnosis");
        EXPECT_EQ(boxed.box.text.rfind(c.message + usageStart, 0), 0u) << Utf8(boxed.box.text);
        EXPECT_NE(boxed.box.text.find(L"/ini INIFILE FILE"), std::wstring::npos) << Utf8(boxed.box.text);
        EXPECT_TRUE(boxed.box.hasOkButton);
        EXPECT_EQ(boxed.run.exitCode, 2);

        const CommandLineRun redirected = RunCommandLine(c.arguments);
        EXPECT_EQ(redirected.exitCode, 2);
        EXPECT_EQ(redirected.error.rfind(c.message + usageStart, 0), 0u) << Utf8(redirected.error);
        EXPECT_EQ(redirected.windowsCreated, 0);
        EXPECT_EQ(redirected.topLevelWindowsSeen, 0u);
    }
}

// A service, or a task run whether or not a user is logged on, runs on a window station nobody sees: a box there
// would wait for ever, so none is shown, for a bad command line or the usage; the exit code alone answers.
TEST(CommandLineEndToEnd, OnAWindowStationNobodySeesNoBoxWaits) {
    HWINSTA own = GetProcessWindowStation();
    HWINSTA unseen = CreateWindowStationW(L"VelkarUnseen", 0, WINSTA_ALL_ACCESS, nullptr);
    ASSERT_NE(unseen, nullptr);
    ASSERT_FALSE(platform::IsVisibleWindowStation(unseen));
    ASSERT_TRUE(SetProcessWindowStation(unseen));
    HDESK desktop = CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    SetProcessWindowStation(own);
    ASSERT_NE(desktop, nullptr);
    const struct {
        std::wstring arguments;
        int exitCode;
    } cases[] = {{L"/reprot", 2}, {L"\"C:\\T\u00F8 a\\one.ini\" \"C:\\two.ini\"", 2}, {L"/?", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments));
        const BoxedRun boxed = RunWithNoConsole(c.arguments, L"VelkarUnseen\\Default");
        EXPECT_EQ(boxed.run.exitCode, c.exitCode);  // 99: it waited on a box nobody could see
        EXPECT_FALSE(boxed.box.shown);
    }
    CloseDesktop(desktop);
    CloseWindowStation(unseen);
}

// What a program started as Explorer starts it for a file dropped on it showed: the file as its only argument.
struct LoneFileStart {
    bool maximized = false;
    std::wstring caption;  // the viewer's, once it has read the file
    std::wstring field;
    std::wstring text;
    bool windowStaysOpen = false;  // the diagnosis window, once the viewer is closed
};

LoneFileStart StartWithLoneFile(const std::wstring& file, const std::wstring& environment) {
    LoneFileStart seen;
    RunningProgram program(CommandLine(ProgramPath(), L"\"" + file + L"\""), {&environment});
    HWND main = program.MainWindow();
    if (!main) return seen;
    seen.maximized = IsZoomed(main) != FALSE;
    HWND viewer = program.WaitForDialog();
    if (!viewer) return seen;
    // The caption names the file once it is read.
    test_support::WaitUntil([&] { return ControlText(viewer).find(L": ") != std::wstring::npos; });
    seen.caption = ControlText(viewer);
    seen.field = ControlText(GetDlgItem(viewer, IDC_CBOINIFILE));
    seen.text = ControlText(GetDlgItem(viewer, IDC_TXTINIFILE));
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    test_support::WaitUntil([&] { return !IsWindow(viewer); });
    seen.windowStaysOpen = IsWindowVisible(main) && !program.WaitForExit(500);
    return seen;
}

TEST(CommandLineEndToEnd, ALoneFileOpensInTheViewerOverTheWindow) {
    test_support::TempFolder folder(L"cli-lone");
    const std::wstring inner = folder.Child(L"Tolvek V\u00F8rk");
    ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
    const std::wstring ini = inner + L"\\dropped \u00F8.ini";
    test_support::WriteBytes(ini, "[First]\r\nname=value ; remark\r\nspaced =  v w  \r\n[Empty]\r\n[Last]\r\nx=1\r\n");
    const std::wstring environment = SharedEnvironment();
    const std::wstring dump = folder.Child(L"dump.txt");
    const CommandLineRun written = RunCommandLine(L"/ini \"" + ini + L"\" \"" + dump + L"\"", {&environment});
    ASSERT_EQ(written.exitCode, 0) << Utf8(written.error);
    const std::wstring dumpText = OutputText(dump);
    EXPECT_NE(dumpText.find(L"name=value"), std::wstring::npos) << Utf8(dumpText);

    // As Explorer passes it: the long path, or its short form.
    for (const std::wstring& given : {ini, test_support::ShortPathOf(ini)}) {
        SCOPED_TRACE(Utf8(given));
        const LoneFileStart seen = StartWithLoneFile(given, environment);
        EXPECT_TRUE(seen.maximized);
        EXPECT_EQ(seen.caption, L"Velkar INI File reader: " + given);
        EXPECT_EQ(seen.field, given);
        EXPECT_EQ(seen.text + L"\r\n", dumpText);
        EXPECT_TRUE(seen.windowStaysOpen);
    }
}

// A path the viewer cannot read, or one with a letter outside the ANSI code page, which the profile functions
// receive through that code page: the same text and caption as the path typed into the viewer.
TEST(CommandLineEndToEnd, ALoneFileGetsWhatTheViewerGivesItTyped) {
    test_support::TempFolder folder(L"cli-lone-typed");
    const std::wstring outsideCodePage = folder.Child(L"\u03A9mega \u00F8.ini");
    test_support::WriteBytes(outsideCodePage, "[Section]\r\nkey=value\r\n");
    const std::wstring environment = SharedEnvironment();
    for (const std::wstring& file : {folder.Child(L"gone \u00F8.ini"), outsideCodePage}) {
        SCOPED_TRACE(Utf8(file));
        const std::vector<std::wstring> typed = ViewerDumps({file}, environment);
        ASSERT_EQ(typed.size(), 1u);
        const LoneFileStart seen = StartWithLoneFile(file, environment);
        EXPECT_EQ(seen.caption, L"Velkar INI File reader: " + file);
        EXPECT_EQ(seen.field, file);
        EXPECT_EQ(seen.text, typed.front());
        EXPECT_TRUE(seen.windowStaysOpen);
    }
}

}  // namespace
