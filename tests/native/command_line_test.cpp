#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/core/command_line.h"
#include "platform/core/utf8.h"
#include "tests/support/lines.h"

namespace command_line {
namespace {

struct GoodCase {
    std::vector<std::wstring> arguments;
    Action action;
    std::wstring outputFile;
    std::wstring iniFile;
    bool probe, environment, dotNet;
};

TEST(ParseArguments, GoodCommandLines) {
    const GoodCase cases[] = {
        {{}, Action::Window, L"", L"", true, true, true},
        {{L"/report", L"out.txt"}, Action::Report, L"out.txt", L"", true, true, true},
        {{L"-REPORT", L"C:\\t\u00F8\\\u03A9.txt"}, Action::Report, L"C:\\t\u00F8\\\u03A9.txt", L"", true, true, true},
        {{L"/report", L"r.txt", L"/noprobe"}, Action::Report, L"r.txt", L"", false, true, true},
        {{L"/Report", L"r.txt", L"-NoEnviron"}, Action::Report, L"r.txt", L"", true, false, true},
        {{L"/report", L"r.txt", L"/nodotnet"}, Action::Report, L"r.txt", L"", true, true, false},
        {{L"/nodotnet", L"/noprobe", L"/report", L"r.txt", L"/noenviron"},
         Action::Report,
         L"r.txt",
         L"",
         false,
         false,
         false},
        // Only the program's own switches are kept from being a value.
        {{L"/report", L"-dash.txt"}, Action::Report, L"-dash.txt", L"", true, true, true},
        {{L"/ini", L"win.ini", L"dump.txt"}, Action::IniDump, L"dump.txt", L"win.ini", true, true, true},
        {{L"-INI", L"C:\\a b\\x.ini", L"d.txt"}, Action::IniDump, L"d.txt", L"C:\\a b\\x.ini", true, true, true},
        // Only the name's end counts, and only ".ini" itself.
        {{L"/report", L"C:\\x.ini\\r.txt"}, Action::Report, L"C:\\x.ini\\r.txt", L"", true, true, true},
        {{L"/ini", L"x.ini", L"d.ini.txt"}, Action::IniDump, L"d.ini.txt", L"x.ini", true, true, true},
        {{L"/ini", L"x.ini", L"d.inix"}, Action::IniDump, L"d.inix", L"x.ini", true, true, true},
        {{L"/ini", L"x.ini", L"dini"}, Action::IniDump, L"dini", L"x.ini", true, true, true},
        {{L"/?"}, Action::Usage, L"", L"", true, true, true},
        {{L"-?"}, Action::Usage, L"", L"", true, true, true},
        {{L"/help"}, Action::Usage, L"", L"", true, true, true},
        {{L"/HELP"}, Action::Usage, L"", L"", true, true, true},
        {{L"-h"}, Action::Usage, L"", L"", true, true, true},
        {{L"--help"}, Action::Usage, L"", L"", true, true, true},
        {{L"--Help"}, Action::Usage, L"", L"", true, true, true},
        // A lone file, as Explorer passes one dropped on the program: full path, short form, or a bare word.
        {{L"C:\\a b\\t\u00F8 \u03A9.ini"}, Action::Viewer, L"", L"C:\\a b\\t\u00F8 \u03A9.ini", true, true, true},
        {{L"C:\\PROGRA~1\\TOLVEK~1.INI"}, Action::Viewer, L"", L"C:\\PROGRA~1\\TOLVEK~1.INI", true, true, true},
        {{L"report.txt"}, Action::Viewer, L"", L"report.txt", true, true, true},
    };
    for (const GoodCase& good : cases) {
        const Command command = ParseArguments(good.arguments);
        const std::wstring context = good.arguments.empty() ? L"(none)" : good.arguments.front();
        SCOPED_TRACE(std::string(context.begin(), context.end()) + " +" + std::to_string(good.arguments.size()));
        EXPECT_EQ(command.action, good.action);
        EXPECT_EQ(command.outputFile, good.outputFile);
        EXPECT_EQ(command.iniFile, good.iniFile);
        EXPECT_EQ(command.probe, good.probe);
        EXPECT_EQ(command.environment, good.environment);
        EXPECT_EQ(command.dotNet, good.dotNet);
        EXPECT_EQ(command.problem, L"");
    }
}

struct BadCase {
    std::vector<std::wstring> arguments;
    std::wstring problem;
};

std::wstring IniFileProblem(const std::wstring& file) {
    return L"FILE \"" + file +
           L"\" ends in .ini: the program writes a text or JSON document, never an INI file; with /ini, INIFILE comes "
           L"first";
}

TEST(ParseArguments, BadCommandLinesSayWhatIsWrong) {
    const BadCase cases[] = {
        {{L"/x"}, L"unknown switch \"/x\""},
        {{L"/report", L"r.txt", L"--noprobe"}, L"unknown switch \"--noprobe\""},
        {{L"-"}, L"unknown switch \"-\""},
        {{L""}, L"unexpected argument \"\""},
        {{L"a.ini", L"b.ini"}, L"unexpected argument \"b.ini\": one file is opened at a time"},
        {{L"C:\\a.ini", L"C:\\b.ini", L"C:\\c.ini"},
         L"unexpected argument \"C:\\b.ini\": one file is opened at a time"},
        {{L"a.ini", L""}, L"unexpected argument \"a.ini\""},
        {{L"a.ini", L"/x"}, L"unexpected argument \"a.ini\""},
        {{L"/report"}, L"/report needs FILE"},
        {{L"/REPORT", L"/noprobe"}, L"/REPORT needs FILE"},
        {{L"/report", L"-h"}, L"/report needs FILE"},
        {{L"/report", L""}, L"FILE is empty"},
        {{L"/report", L"a.txt", L"b.txt"}, L"unexpected argument \"b.txt\""},
        {{L"/report", L"a.txt", L"/report", L"b.txt"}, L"/report cannot follow /report: one action at a time"},
        {{L"/report", L"a.txt", L"/ini", L"x.ini", L"b.txt"}, L"/ini cannot follow /report: one action at a time"},
        {{L"/ini"}, L"/ini needs INIFILE and FILE"},
        {{L"/ini", L"x.ini"}, L"/ini needs INIFILE and FILE"},
        {{L"/ini", L"x.ini", L"/report", L"r.txt"}, L"/ini needs INIFILE and FILE"},
        {{L"/ini", L"", L"d.txt"}, L"INIFILE is empty"},
        {{L"/ini", L"x.ini", L""}, L"FILE is empty"},
        {{L"/ini", L"x.ini", L"d.txt", L"extra"}, L"unexpected argument \"extra\""},
        {{L"/ini", L"x.ini", L"d.txt", L"/noprobe"}, L"/noprobe needs /report"},
        {{L"-NoEnviron"}, L"-NoEnviron needs /report"},
        // FILE is never an INI file, whatever the letter case or the trailing characters Win32 drops.
        {{L"/report", L"r.ini"}, IniFileProblem(L"r.ini")},
        {{L"/report", L"C:\\t\u00F8\\R.INI", L"/json"}, IniFileProblem(L"C:\\t\u00F8\\R.INI")},
        {{L"/ini", L"dump.txt", L"TolvekV\u00F8rk.ini"}, IniFileProblem(L"TolvekV\u00F8rk.ini")},
        {{L"/ini", L"a.ini", L"b.Ini", L"/json"}, IniFileProblem(L"b.Ini")},
        {{L"/ini", L"a.ini", L"b.ini. . "}, IniFileProblem(L"b.ini. . ")},
        {{L"/ini", L"a.ini", L"b.INI::$Data"}, IniFileProblem(L"b.INI::$Data")},
        {{L"/ini", L"a.ini", L"b.ini", L"/noprobe"}, IniFileProblem(L"b.ini")},
        // FILE typed before its switch is told where it goes; a stray argument with no mode switch after it is not.
        {{L"o3.txt", L"/report"}, L"unexpected argument \"o3.txt\": FILE comes after /report"},
        {{L"o3.txt", L"/report", L"r.txt"}, L"unexpected argument \"o3.txt\": FILE comes after /report"},
        {{L"/noenviron", L"C:\\t\u00F8\\o3.txt", L"-REPORT", L"/json"},
         L"unexpected argument \"C:\\t\u00F8\\o3.txt\": FILE comes after -REPORT"},
        {{L"x.ini", L"d.txt", L"/ini"}, L"unexpected argument \"x.ini\": INIFILE and FILE come after /ini"},
        {{L"d.txt", L"/json", L"/INI", L"x.ini"}, L"unexpected argument \"d.txt\": INIFILE and FILE come after /INI"},
        {{L"/json", L"r.json", L"/report"}, L"unexpected argument \"r.json\": FILE comes after /report"},
        {{L"/report", L"a.txt", L"b.txt", L"/ini", L"x.ini", L"d.txt"}, L"unexpected argument \"b.txt\""},
        {{L"/noprobe", L"o3.txt"}, L"unexpected argument \"o3.txt\""},
        {{L"o3.txt", L"/report.txt"}, L"unexpected argument \"o3.txt\""},
        {{L"/?", L"/report", L"r.txt"}, L"/? takes no other arguments"},
        {{L"/report", L"r.txt", L"--help"}, L"--help takes no other arguments"},
    };
    for (const BadCase& bad : cases) {
        const Command command = ParseArguments(bad.arguments);
        SCOPED_TRACE(std::string(bad.problem.begin(), bad.problem.end()));
        EXPECT_EQ(command.action, Action::Bad);
        EXPECT_EQ(command.problem, bad.problem);
    }
}

TEST(ParseArguments, JsonGoesWithEitherVerbOnce) {
    const struct {
        std::vector<std::wstring> arguments;
        Action action;
        bool json;
        std::wstring problem;
    } cases[] = {
        {{L"/report", L"r.json"}, Action::Report, false, L""},
        {{L"/report", L"r.json", L"/json"}, Action::Report, true, L""},
        {{L"-JSON", L"/noprobe", L"/report", L"r.json", L"/nodotnet"}, Action::Report, true, L""},
        {{L"/ini", L"x.ini", L"d.json", L"/Json"}, Action::IniDump, true, L""},
        {{L"/json"}, Action::Bad, false, L"/json needs /report or /ini"},
        {{L"/report", L"r.json", L"/json", L"-json"}, Action::Bad, false, L"-json is given twice"},
        {{L"/json", L"r.json"}, Action::Bad, false, L"unexpected argument \"r.json\""},
        {{L"/report", L"/json"}, Action::Bad, false, L"/report needs FILE"},
        {{L"/ini", L"x.ini", L"/json"}, Action::Bad, false, L"/ini needs INIFILE and FILE"},
        {{L"/?", L"/json"}, Action::Bad, false, L"/? takes no other arguments"},
        {{L"/json", L"/noenviron"}, Action::Bad, false, L"/noenviron needs /report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Command command = ParseArguments(c.arguments);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.json, c.json);
        EXPECT_EQ(command.problem, c.problem);
    }
}

TEST(UsageText, NamesProductVersionEverySwitchAndTheExitCodes) {
    const std::wstring usage = UsageText(L"Velkar Vork System Diagnosis", L"1.2.3");
    const std::vector<std::wstring> lines = test_support::Lines(usage);
    EXPECT_EQ(lines.front(), L"Velkar Vork System Diagnosis 1.2.3");
    EXPECT_EQ(lines.back(), L"");  // ends in CR LF
    for (const wchar_t* needed : {L"/report FILE", L"/ini INIFILE FILE", L"/noprobe", L"/noenviron", L"/nodotnet",
                                  L"/json", L"/?", L"--help", L"FILE never ends in .ini",
                                  L"Exit codes: 0 written, 1 FILE could not be written or INIFILE could not be read, "
                                  L"2 bad command line."}) {
        EXPECT_NE(usage.find(needed), std::wstring::npos) << std::string(needed, needed + wcslen(needed));
    }
    for (const std::wstring& line : lines) EXPECT_LE(line.size(), 110u);
}

TEST(FileBytes, Utf8WithByteOrderMarkAndOneFinalCrLf) {
    struct Case {
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {L"", "\xEF\xBB\xBF\r\n"},
        {L"a\r\nb",
         "\xEF\xBB\xBF"
         "a\r\nb\r\n"},
        {L"TolvekV\u00F8rk \u03A9 \u20AC",
         "\xEF\xBB\xBF"
         "TolvekV\xC3\xB8rk \xCE\xA9 \xE2\x82\xAC\r\n"},
        {L"x\r\n",
         "\xEF\xBB\xBF"
         "x\r\n\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileBytes(c.text), c.bytes);
}

TEST(ToUtf8, SurrogatePairsAndLoneSurrogates) {
    std::wstring pair;
    pair += static_cast<wchar_t>(0xD83D);
    pair += static_cast<wchar_t>(0xDE00);
    EXPECT_EQ(platform::ToUtf8(pair), "\xF0\x9F\x98\x80");
    const std::wstring lone{static_cast<wchar_t>(0xD800), L'a', static_cast<wchar_t>(0xDC00)};
    EXPECT_EQ(platform::ToUtf8(lone),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace command_line
