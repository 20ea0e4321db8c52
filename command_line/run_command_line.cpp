#include "command_line/run_command_line.h"

#include <windows.h>

#include <exception>

#include "command_line/core/command_line.h"
#include "command_line/input_file.h"
#include "command_line/messages.h"
#include "command_line/system_facts.h"
#include "config_viewer/ini_dumper.h"
#include "diagnosis/core/report.h"
#include "diagnosis/system_report_source.h"
#include "platform/file_system.h"
#include "platform/strings.h"
#include "platform/system_error.h"
#include "platform/whole_file.h"
#include "velkar_version.h"

namespace command_line {

namespace {

constexpr const wchar_t* kProductName = L"" VELKAR_PRODUCT_NAME;
constexpr const wchar_t* kMessagePrefix = L"VelkarDiag.exe: ";

std::wstring Usage() { return UsageText(kProductName, L"" VELKAR_VERSION); }

diagnosis::SystemReportSource SourceFor(const Command& command) {
    return diagnosis::SystemReportSource([&command](diagnosis::ReportOption option) {
        switch (option) {
            case diagnosis::ReportOption::IncludeRead:
                return command.probe;
            case diagnosis::ReportOption::EnvironParameters:
                return command.environment;
            case diagnosis::ReportOption::NetVersion:
                return command.dotNet;
        }
        return false;
    });
}

std::wstring BuildReport(const Command& command) {
    diagnosis::SystemReportSource source = SourceFor(command);
    return diagnosis::BuildReport(source);
}

std::wstring DumpIniFile(const std::wstring& iniFile) {
    config_viewer::IniDumper dumper;
    return dumper.Dump(iniFile);
}

// The report's own platform calls are those of the text. The computer, Windows, elevation and time are learned
// before them, whether each product folder exists after them.
std::string ReportDocument(const Command& command) {
    ReportContext context = ThisSystem();
    context.writeTest = command.probe;
    context.environment = command.environment;
    context.dotNet = command.dotNet;
    diagnosis::SystemReportSource source = SourceFor(command);
    const diagnosis::ReportFacts facts = diagnosis::CollectReport(source);
    for (int i = 0; i < diagnosis::kProductFolderCount; ++i) {
        const diagnosis::ProductFolderFacts& folder = facts.folders[i];
        context.folderExists[i] = !folder.knownFolder.empty() && platform::IsExistingFolder(folder.path.folder);
    }
    return ReportJson(context, facts);
}

std::string IniDocument(const std::wstring& iniFile) {
    config_viewer::IniDumper dumper(platform::SystemProfileApi(), config_viewer::DumpSections::Keep);
    dumper.Dump(iniFile);
    return IniJson(ThisOrigin(), iniFile, dumper.Sections());
}

int ShowUsage() {
    const std::wstring usage = Usage();
    // Started from a shortcut, with no console and no redirection: a person asked, so a box answers.
    if (WriteText(Channel::Output, usage) == Delivery::NowhereToGo) {
        ShowTextBox(kProductName, usage, BoxIcon::Information);
    }
    return kExitWritten;
}

void Complain(const std::wstring& message) {
    // A script reads the reason where it can; with no console and no redirection the exit code says it alone.
    static_cast<void>(WriteText(Channel::Error, kMessagePrefix + message + L"\r\n"));
}

int BadCommandLine(const std::wstring& problem) {
    const std::wstring text = kMessagePrefix + problem + L"\r\n\r\n" + Usage();
    // Started from Explorer with a file too many, or from a mistyped shortcut: never silent.
    if (WriteText(Channel::Error, text) == Delivery::NowhereToGo) ShowTextBox(kProductName, text, BoxIcon::Error);
    return kExitBadCommandLine;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

int WriteOrComplain(const std::wstring& file, const std::string& bytes) {
    const platform::Outcome<std::wstring> full = platform::FullPath(file);
    const std::wstring what = L"cannot write " + Quoted(full ? *full.value : file) + L": ";
    if (!full) {
        Complain(what + platform::SystemReason(full.error));
        return kExitNotWritten;
    }
    // A folder is never replaced: the replacing step would fail on it anyway, after a temporary file was made.
    if (platform::IsExistingFolder(*full.value)) {
        Complain(what + L"it is a folder; FILE must name a file.");
        return kExitNotWritten;
    }
    // Windows would refuse the replacing step with "access denied", which reads as a matter of rights, and Wine
    // would replace the file and drop its attribute: a read-only file is left as it is, before anything is made.
    if (platform::IsReadOnlyFile(*full.value)) {
        Complain(what + L"the file is read-only.");
        return kExitNotWritten;
    }
    const platform::Outcome<platform::WholeFileWrite> written = platform::WriteWholeFile(*full.value, bytes);
    if (!written) {
        Complain(what + platform::SystemReason(written.error));
        return kExitNotWritten;
    }
    switch (*written.value) {
        case platform::WholeFileWrite::Written:
            return kExitWritten;
        case platform::WholeFileWrite::HeldOpenByAnother:
            Complain(what + L"the file is in use by another program.");
            return kExitNotWritten;
    }
    return kExitNotWritten;
}

// The viewer shows a file it cannot read as an empty dump; a script is told, and its FILE is left alone. FILE
// must not replace INIFILE itself, which a swapped pair of arguments would otherwise do.
int WriteIniDump(const Command& command) {
    const platform::Outcome<std::wstring> path = ProfileFilePath(command.iniFile);
    const std::wstring what = L"cannot read INIFILE " + Quoted(path ? *path.value : command.iniFile) + L": ";
    const platform::Outcome<IniFileCheck> ini =
        path ? CheckIniFile(*path.value, command.outputFile) : platform::Outcome<IniFileCheck>::Fail(path.error);
    if (!ini) {
        Complain(what + platform::SystemReason(ini.error));
        return kExitNotWritten;
    }
    switch (*ini.value) {
        case IniFileCheck::Readable:
            if (command.json) return WriteOrComplain(command.outputFile, IniDocument(command.iniFile));
            return WriteOrComplain(command.outputFile, FileBytes(DumpIniFile(command.iniFile)));
        case IniFileCheck::Folder:
            Complain(what + L"it is a folder, not a file.");
            return kExitNotWritten;
        case IniFileCheck::NotInCodePage:
            Complain(what + L"Windows reads INI files through the system's code page, which cannot hold this path.");
            return kExitNotWritten;
        case IniFileCheck::TooLong:
            Complain(what + L"Windows reads no INI file whose path has " + std::to_wstring(MAX_PATH) +
                     L" characters or more.");
            return kExitNotWritten;
        case IniFileCheck::SameAsOutput:
            return BadCommandLine(L"FILE and INIFILE are the same file " + Quoted(*path.value) +
                                  L"; FILE would replace it");
    }
    return kExitNotWritten;
}

int Run(const Command& command) {
    switch (command.action) {
        case Action::Usage:
            return ShowUsage();
        case Action::Report:
            if (command.json) return WriteOrComplain(command.outputFile, ReportDocument(command));
            return WriteOrComplain(command.outputFile, FileBytes(BuildReport(command)));
        case Action::IniDump:
            return WriteIniDump(command);
        case Action::Bad:
            return BadCommandLine(command.problem);
        case Action::Window:
        case Action::Viewer:  // the window's starts are the program's own, never passed here
            break;
    }
    return kExitBadCommandLine;
}

}  // namespace

int RunCommandLine(const Command& command) {
    // A script waits on no box: not the system's "no disk in the drive" for a FILE or a product folder on an
    // empty drive, and not the runtime's abort for an exception (out of memory on a huge INI file).
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    try {
        return Run(command);
    } catch (const std::exception& failure) {
        static_cast<void>(WriteText(Channel::Error, kMessagePrefix + std::wstring(L"stopped: ") +
                                                        platform::FromAnsi(failure.what()) + L"\r\n"));
        return kExitNotWritten;
    }
}

}  // namespace command_line
