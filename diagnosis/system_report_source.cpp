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

bool SystemReportSource::ProbeWritable(const std::wstring& folder) {
    return platform::ProbeFolderWritable(folder, kProbeFileName);
}

std::vector<std::wstring> SystemReportSource::EnvironmentEntries() { return platform::EnvironmentEntries(); }

DotNetFacts SystemReportSource::ReadDotNet() { return diagnosis::ReadDotNetFacts(); }

}  // namespace diagnosis
