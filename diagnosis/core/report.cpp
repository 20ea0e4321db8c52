#include "diagnosis/core/report.h"

#include <algorithm>

#include "diagnosis/core/known_folder_table.h"

namespace diagnosis {

namespace {

// The report box's text as the build sees it: the first line has nothing before it, every later one CR LF.
class ReportLines {
public:
    void First(const std::wstring& line) { text_ = line; }
    void Append(const std::wstring& line) {
        text_ += kCrLf;
        text_ += line;
    }
    std::wstring Take() { return std::move(text_); }

private:
    std::wstring text_;
};

// The verdict line of one write probe: anything but a probe that answered yes is Failed.
std::wstring ProbeVerdict(const FolderLine& line, const std::wstring& label) {
    return line.writable.value_or(false) ? label + L" Read Write file OK" : label + L" Read/Write file Failed ";
}

void AppendBlock(ReportLines& report, const std::wstring& label, const std::wstring& lineLabel,
                 const FolderLine& line) {
    report.Append(lineLabel + line.folder);
    if (line.probeShown) report.Append(ProbeVerdict(line, label));
}

// An empty folder text (no short form) is never probed.
FolderLine CollectLine(ReportSource& source, std::wstring folder) {
    FolderLine line;
    line.folder = std::move(folder);
    line.probeShown = source.IsOptionTicked(ReportOption::IncludeRead);
    if (line.probeShown && !line.folder.empty()) line.writable = source.ProbeWritable(line.folder);
    return line;
}

}  // namespace

ReportFacts CollectReport(ReportSource& source) {
    ReportFacts facts;
    for (int i = 0; i < kProductFolderCount; ++i) {
        ProductFolderFacts& folder = facts.folders[i];
        folder.knownFolder = source.KnownFolder(kProductFolders[i].knownFolderId);
        folder.path = CollectLine(source, folder.knownFolder + kProductSubfolder);
    }
    for (int i = 0; i < kProductFolderCount; ++i) {
        // The known folder is resolved anew for the short form.
        const std::wstring folder = source.KnownFolder(kProductFolders[i].knownFolderId) + kProductSubfolder;
        facts.folders[i].shortPath = CollectLine(source, source.GetShortName(folder));
    }
    if (source.IsOptionTicked(ReportOption::EnvironParameters)) facts.environment = source.EnvironmentEntries();
    if (source.IsOptionTicked(ReportOption::NetVersion)) facts.dotNet = source.ReadDotNet();
    return facts;
}

std::wstring ReportText(const ReportFacts& facts) {
    ReportLines report;
    report.First(kPathsRule);
    for (int i = 0; i < kProductFolderCount; ++i) {
        const std::wstring label = kProductFolders[i].label;
        AppendBlock(report, label, label + L" = ", facts.folders[i].path);
    }
    for (int i = 0; i < kProductFolderCount; ++i) {
        const std::wstring label = std::wstring(kProductFolders[i].label) + L" Short";
        AppendBlock(report, label, label + L"= ", facts.folders[i].shortPath);
    }
    report.Append(kClosingRule);
    if (facts.environment) {
        report.Append(ListEnvKeys(*facts.environment));
    }
    if (facts.dotNet) {
        report.Append(kDotNetRule);
        report.Append(DotNetSectionText(*facts.dotNet));
        report.Append(kClosingRule);
    }
    return report.Take();
}

std::wstring BuildReport(ReportSource& source) { return ReportText(CollectReport(source)); }

std::wstring ListEnvKeys(const std::vector<std::wstring>& entries) {
    std::wstring text = kEnvironRule;
    const size_t count = std::min(entries.size(), static_cast<size_t>(kMaxEnvironmentEntries));
    for (size_t i = 0; i < count; ++i) {
        const std::wstring& entry = entries[i];
        if (entry.empty()) break;
        text += kCrLf;
        text += entry;
    }
    text += kCrLf;
    text += kEnvironClosingRule;
    return text;
}

}  // namespace diagnosis
