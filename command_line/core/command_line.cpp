#include "command_line/core/command_line.h"

#include <optional>

#include "platform/core/text.h"
#include "platform/core/utf8.h"

namespace command_line {

namespace {

enum class Switch { Report, Ini, NoProbe, NoEnviron, NoDotNet, Json, Help, Unknown };

struct SwitchName {
    const wchar_t* name;  // lower case, without its '/' or '-'
    Switch which;
};

constexpr SwitchName kSwitches[] = {
    {L"report", Switch::Report},     {L"ini", Switch::Ini},
    {L"noprobe", Switch::NoProbe},   {L"noenviron", Switch::NoEnviron},
    {L"nodotnet", Switch::NoDotNet}, {L"?", Switch::Help},
    {L"help", Switch::Help},         {L"h", Switch::Help},
    {L"json", Switch::Json},
};

std::wstring AsciiLower(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower;
}

// nullopt: not a switch at all (a value, or a stray word).
std::optional<Switch> Classify(const std::wstring& argument) {
    if (AsciiLower(argument) == L"--help") return Switch::Help;
    if (argument.empty() || (argument[0] != L'/' && argument[0] != L'-')) return std::nullopt;
    const std::wstring name = AsciiLower(std::wstring_view(argument).substr(1));
    for (const SwitchName& known : kSwitches) {
        if (name == known.name) return known.which;
    }
    return Switch::Unknown;
}

bool IsKnownSwitch(const std::wstring& argument) {
    const std::optional<Switch> which = Classify(argument);
    return which && *which != Switch::Unknown;
}

Command Bad(std::wstring problem) {
    Command command;
    command.action = Action::Bad;
    command.problem = std::move(problem);
    return command;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// The name the file system would give FILE's last element: Win32 drops trailing dots and spaces from it, and
// "::$DATA" names the file's own data, so "a.ini.", "a.ini " and "a.ini::$DATA" all write a.ini.
bool IsIniFileName(const std::wstring& path) {
    std::wstring name = AsciiLower(path);
    if (platform::EndsWith(name, L"::$data")) name.resize(name.size() - 7);
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
    return platform::EndsWith(name, L".ini");
}

// Takes the values that follow a mode switch at arguments[*index]; false when one is missing.
bool TakeValues(const std::vector<std::wstring>& arguments, size_t* index, std::wstring* const* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const size_t at = *index + 1 + i;
        if (at >= arguments.size() || IsKnownSwitch(arguments[at])) return false;
    }
    for (size_t i = 0; i < count; ++i) *values[i] = arguments[++*index];
    return true;
}

class Parser {
public:
    explicit Parser(const std::vector<std::wstring>& arguments) : arguments_(arguments) {}

    Command Run() {
        if (arguments_.empty()) return command_;
        if (AreAllFiles()) {
            // Explorer passes a file dropped on the program as its only argument, several dropped files as many.
            if (arguments_.size() > 1) {
                return Bad(L"unexpected argument " + Quoted(arguments_[1]) + L": one file is opened at a time");
            }
            command_.action = Action::Viewer;
            command_.iniFile = arguments_[0];
            return command_;
        }
        for (size_t i = 0; i < arguments_.size(); ++i) {
            if (!Take(&i)) return command_;
        }
        return Finish();
    }

private:
    bool AreAllFiles() const {
        for (const std::wstring& argument : arguments_) {
            if (argument.empty() || Classify(argument)) return false;
        }
        return true;
    }

    // One argument (and the values of a mode switch); false once the command line is known to be bad.
    bool Take(size_t* index) {
        const std::wstring& argument = arguments_[*index];
        const std::optional<Switch> which = Classify(argument);
        if (!which) return Fail(L"unexpected argument " + Quoted(argument) + FileBeforeItsSwitch(*index));
        switch (*which) {
            case Switch::Unknown:
                return Fail(L"unknown switch " + Quoted(argument));
            case Switch::Help:
                help_ = argument;
                return true;
            case Switch::Json:
                return TakeJson(argument);
            case Switch::NoProbe:
                command_.probe = false;
                break;
            case Switch::NoEnviron:
                command_.environment = false;
                break;
            case Switch::NoDotNet:
                command_.dotNet = false;
                break;
            case Switch::Report:
                return TakeMode(index, Action::Report);
            case Switch::Ini:
                return TakeMode(index, Action::IniDump);
        }
        if (offSwitch_.empty()) offSwitch_ = argument;
        return true;
    }

    // A stray argument before any mode switch, with one after it: most likely FILE (or INIFILE) typed before its
    // switch, "o3.txt /report". Said so; any other stray argument gets no hint.
    std::wstring FileBeforeItsSwitch(size_t index) const {
        if (command_.action != Action::Window) return std::wstring();
        for (size_t later = index + 1; later < arguments_.size(); ++later) {
            const std::optional<Switch> which = Classify(arguments_[later]);
            if (which == Switch::Report) return L": FILE comes after " + arguments_[later];
            if (which == Switch::Ini) return L": INIFILE and FILE come after " + arguments_[later];
        }
        return std::wstring();
    }

    bool TakeMode(size_t* index, Action action) {
        const std::wstring& spelled = arguments_[*index];
        if (command_.action != Action::Window) {
            return Fail(spelled + L" cannot follow " + mode_ + L": one action at a time");
        }
        mode_ = spelled;
        command_.action = action;
        if (action == Action::Report) {
            std::wstring* const values[] = {&command_.outputFile};
            if (!TakeValues(arguments_, index, values, 1)) return Fail(spelled + L" needs FILE");
        } else {
            std::wstring* const values[] = {&command_.iniFile, &command_.outputFile};
            if (!TakeValues(arguments_, index, values, 2)) return Fail(spelled + L" needs INIFILE and FILE");
            if (command_.iniFile.empty()) return Fail(L"INIFILE is empty");
        }
        if (command_.outputFile.empty()) return Fail(L"FILE is empty");
        // A swapped /ini pair would otherwise replace the product's INI file with a dump of the other file.
        if (IsIniFileName(command_.outputFile)) {
            return Fail(L"FILE " + Quoted(command_.outputFile) +
                        L" ends in .ini: the program writes a text or JSON document, never an INI file; "
                        L"with /ini, INIFILE comes first");
        }
        return true;
    }

    bool TakeJson(const std::wstring& argument) {
        if (!json_.empty()) return Fail(argument + L" is given twice");
        json_ = argument;
        command_.json = true;
        return true;
    }

    Command Finish() {
        if (!help_.empty()) {
            if (arguments_.size() > 1) return Bad(help_ + L" takes no other arguments");
            command_.action = Action::Usage;
            return command_;
        }
        if (!offSwitch_.empty() && command_.action != Action::Report) return Bad(offSwitch_ + L" needs /report");
        if (!json_.empty() && command_.action == Action::Window) return Bad(json_ + L" needs /report or /ini");
        return command_;
    }

    bool Fail(std::wstring problem) {
        command_ = Bad(std::move(problem));
        return false;
    }

    const std::vector<std::wstring>& arguments_;
    Command command_;
    std::wstring mode_;       // the mode switch as typed
    std::wstring offSwitch_;  // the first of /noprobe, /noenviron, /nodotnet, as typed
    std::wstring help_;       // a help switch, as typed
    std::wstring json_;       // /json, as typed
};

}  // namespace

Command ParseArguments(const std::vector<std::wstring>& arguments) { return Parser(arguments).Run(); }

std::wstring UsageText(std::wstring_view productName, std::wstring_view version) {
    const wchar_t* const lines[] = {
        L"",
        L"Usage:",
        L"  VelkarDiag.exe                      opens the diagnosis window",
        L"  VelkarDiag.exe /report FILE [/noprobe] [/noenviron] [/nodotnet] [/json]",
        L"                                      writes the system report to FILE",
        L"  VelkarDiag.exe /ini INIFILE FILE [/json]",
        L"                                      writes the configuration viewer's dump of INIFILE to FILE",
        L"  VelkarDiag.exe /?                   shows this text (also /help, -h, --help)",
        L"",
        L"  /noprobe     leaves out the write probes (\"Read\\Write test\")",
        L"  /noenviron   leaves out the environment (\"Environ params\")",
        L"  /nodotnet    leaves out the .NET versions (\".NET Versions\")",
        L"  /json        writes FILE as one JSON document instead of the text",
        L"",
        L"Switches are case-insensitive and may start with / or -. FILE is written in UTF-8 with a byte-order",
        L"mark and CR LF line ends, and replaces an existing FILE only once it is complete. INIFILE is read as",
        L"typed: a bare name is looked up in the Windows folder. A JSON FILE is UTF-8 without a byte-order mark;",
        L"velkar-report.schema.json and velkar-ini.schema.json, beside README.txt, describe it.",
        L"",
        L"FILE never ends in .ini: the program writes no INI file, and with /ini INIFILE comes first.",
        L"",
        L"Exit codes: 0 written, 1 FILE could not be written or INIFILE could not be read, 2 bad command line.",
    };
    std::wstring text = std::wstring(productName) + L" " + std::wstring(version) + L"\r\n";
    for (const wchar_t* line : lines) text += std::wstring(line) + L"\r\n";
    return text;
}

std::string FileBytes(std::wstring_view text) { return "\xEF\xBB\xBF" + platform::ToUtf8(text) + "\r\n"; }

}  // namespace command_line
