#include "diagnosis/system_report_source.h"

#include <vector>

#include "diagnosis/dotnet.h"
#include "diagnosis/folder_resolution.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace diagnosis {

SystemReportSource::SystemReportSource(std::function<bool(ReportOption)> isOptionTicked)
    : isOptionTicked_(std::move(isOptionTicked)) {}

bool SystemReportSource::IsOptionTicked(ReportOption option) { return isOptionTicked_(option); }

std::wstring SystemReportSource::KnownFolder(int32_t knownFolderId) { return diagnosis::KnownFolder(knownFolderId); }

std::wstring SystemReportSource::GetShortName(const std::wstring& path) { return diagnosis::GetShortName(path); }

bool SystemReportSource::ProbeWritable(const std::wstring& folder) { return platform::ProbeFolderWritable(folder, kProbeFileName); }

std::wstring SystemReportSource::ListEnvKeys() {
    const std::vector<std::wstring> entries = platform::EnvironmentEntries();
    return diagnosis::ListEnvKeys([&entries](int position) {
        return position <= static_cast<int>(entries.size()) ? entries[static_cast<size_t>(position - 1)]
                                                             : std::wstring();
    });
}

std::wstring SystemReportSource::GetDotNetVersion() { return diagnosis::GetDotNetVersion(); }

}  // namespace diagnosis
