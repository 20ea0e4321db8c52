#include "diagnosis/core/report.h"

#include "diagnosis/core/known_folder_table.h"

namespace diagnosis {

namespace {

// The report box's text as the build sees it: the first line has nothing before it, every later one CR LF.
class ReportText {
public:
    void Replace(const std::wstring& line) { text_ = line; }
    void Append(const std::wstring& line) {
        text_ += kCrLf;
        text_ += line;
    }
    std::wstring Take() { return std::move(text_); }

private:
    std::wstring text_;
};

struct FolderBlock {
    int32_t knownFolderId;
    const wchar_t* label;
};

constexpr FolderBlock kFolderBlocks[] = {
    {kPublicDocuments, L"AppPath"},
    {kRoamingAppData, L"MyRoamingPath"},
    {kDocuments, L"MyDocumentPath"},
};

// The verdict line of one write probe. An empty folder text (no short form) is never probed: Failed.
std::wstring ProbeVerdict(ReportSource& source, const std::wstring& folder, const std::wstring& label) {
    const bool writable = !folder.empty() && source.ProbeWritable(folder);
    return writable ? label + L" Read Write file OK" : label + L" Read/Write file Failed ";
}

void AppendBlock(ReportSource& source, ReportText& report, const std::wstring& label, const std::wstring& lineLabel,
                 const std::wstring& folder) {
    report.Append(lineLabel + folder);
    if (source.IsOptionTicked(ReportOption::IncludeRead)) report.Append(ProbeVerdict(source, folder, label));
}

}  // namespace

std::wstring BuildReport(ReportSource& source) {
    ReportText report;
    report.Replace(kPathsRule);
    for (const FolderBlock& block : kFolderBlocks) {
        const std::wstring folder = source.KnownFolder(block.knownFolderId) + kProductSubfolder;
        AppendBlock(source, report, block.label, std::wstring(block.label) + L" = ", folder);
    }
    for (const FolderBlock& block : kFolderBlocks) {
        // The known folder is resolved anew for the short form.
        const std::wstring folder = source.GetShortName(source.KnownFolder(block.knownFolderId) + kProductSubfolder);
        const std::wstring label = std::wstring(block.label) + L" Short";
        AppendBlock(source, report, label, label + L"= ", folder);
    }
    report.Append(kClosingRule);
    if (source.IsOptionTicked(ReportOption::EnvironParameters)) report.Append(source.ListEnvKeys());
    if (source.IsOptionTicked(ReportOption::NetVersion)) {
        report.Append(kDotNetRule);
        report.Append(source.GetDotNetVersion());
        report.Append(kClosingRule);
    }
    return report.Take();
}

std::wstring ListEnvKeys(const std::function<std::wstring(int position)>& entryAt) {
    std::wstring text = kEnvironRule;
    for (int position = 1; position <= kMaxEnvironmentEntries; ++position) {
        const std::wstring entry = entryAt(position);
        if (entry.empty()) break;
        text += kCrLf;
        text += entry;
    }
    text += kCrLf;
    text += kEnvironClosingRule;
    return text;
}

}  // namespace diagnosis
