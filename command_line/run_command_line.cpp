#include "command_line/run_command_line.h"

#include <windows.h>

#include <exception>

#include "command_line/core/command_line.h"
#include "command_line/messages.h"
#include "command_line/output_file.h"
#include "command_line/system_facts.h"
#include "config_viewer/ini_dumper.h"
#include "diagnosis/core/report.h"
#include "diagnosis/system_report_source.h"
#include "platform/strings.h"
#include "velkar_version.h"

namespace command_line {

namespace {

constexpr const wchar_t* kProductName = L"" VELKAR_PRODUCT_NAME;
constexpr const wchar_t* kMessagePrefix = L"VelkarDiag.exe: ";

std::wstring Usage() { return UsageText(kProductName, L"" VELKAR_VERSION); }

diagnosis::SystemReportSource SourceFor(const Command& command) {
    return diagnosis::SystemReportSource([&command](diagnosis::ReportOption option) {
        switch (option) {
            case diagnosis::ReportOption::IncludeRead: return command.probe;
            case diagnosis::ReportOption::EnvironParameters: return command.environment;
            case diagnosis::ReportOption::NetVersion: return command.dotNet;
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

// The report's own platform calls are those of the text; the document's other facts are learned before them.
std::string ReportDocument(const Command& command) {
    ReportContext context = ThisSystem();
    context.writeTest = command.probe;
    context.environment = command.environment;
    context.dotNet = command.dotNet;
    diagnosis::SystemReportSource source = SourceFor(command);
    const diagnosis::ReportFacts facts = diagnosis::CollectReport(source);
    for (int i = 0; i < diagnosis::kProductFolderCount; ++i) {
        const diagnosis::ProductFolderFacts& folder = facts.folders[i];
        context.folderExists[i] = !folder.knownFolder.empty() && IsExistingFolder(folder.path.folder);
    }
    return ReportJson(context, facts);
}

std::string IniDocument(const std::wstring& iniFile) {
    config_viewer::IniDumper dumper;
    dumper.Dump(iniFile);
    return IniJson(ThisProgram(), iniFile, dumper.Sections());
}

int ShowUsage() {
    const std::wstring usage = Usage();
    // Started from a shortcut, with no console and no redirection: a person asked, so a box answers.
    if (WriteText(Channel::Output, usage) == Delivery::NowhereToGo) ShowTextBox(kProductName, usage);
    return kExitWritten;
}

int Write(const std::wstring& file, const std::string& bytes) {
    const WriteOutcome outcome = WriteWholeFile(file, bytes);
    if (outcome.error == ERROR_SUCCESS) return kExitWritten;
    // A script reads the reason where it can; with no console and no redirection the exit code says it alone.
    const std::wstring what = outcome.isFolder ? L"cannot write the folder \"" : L"cannot write \"";
    static_cast<void>(WriteText(Channel::Error, kMessagePrefix + what + outcome.path + L"\": " +
                                                    SystemReason(outcome.error) + L"\r\n"));
    return kExitNotWritten;
}

int Run(const std::vector<std::wstring>& arguments) {
    const Command command = ParseArguments(arguments);
    switch (command.action) {
        case Action::Usage: return ShowUsage();
        case Action::Report:
            if (command.json) return Write(command.outputFile, ReportDocument(command));
            return Write(command.outputFile, FileBytes(BuildReport(command)));
        case Action::IniDump:
            if (command.json) return Write(command.outputFile, IniDocument(command.iniFile));
            return Write(command.outputFile, FileBytes(DumpIniFile(command.iniFile)));
        case Action::Window:
        case Action::Bad: break;
    }
    static_cast<void>(WriteText(Channel::Error, kMessagePrefix + command.problem + L"\r\n\r\n" + Usage()));
    return kExitBadCommandLine;
}

}  // namespace

int RunCommandLine(const std::vector<std::wstring>& arguments) {
    // A script waits on no box: not the system's "no disk in the drive" for a FILE or a product folder on an
    // empty drive, and not the runtime's abort for an exception (out of memory on a huge INI file).
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    try {
        return Run(arguments);
    } catch (const std::exception& failure) {
        static_cast<void>(WriteText(Channel::Error, kMessagePrefix + std::wstring(L"stopped: ") +
                                                        platform::FromAnsi(failure.what()) + L"\r\n"));
        return kExitNotWritten;
    }
}

}  // namespace command_line
