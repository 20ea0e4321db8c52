#pragma once
// The report build's source over this machine: known folders, short forms, write probes, the process
// environment and the registry. Which options are on is asked of the caller (the window's check boxes).
#include <functional>

#include "diagnosis/core/report.h"

namespace diagnosis {

class SystemReportSource : public ReportSource {
public:
    explicit SystemReportSource(std::function<bool(ReportOption)> isOptionTicked);

    bool IsOptionTicked(ReportOption option) override;
    std::wstring KnownFolder(int32_t knownFolderId) override;
    std::wstring GetShortName(const std::wstring& path) override;
    bool ProbeWritable(const std::wstring& folder) override;
    std::vector<std::wstring> EnvironmentEntries() override;
    DotNetFacts ReadDotNet() override;

private:
    std::function<bool(ReportOption)> isOptionTicked_;
};

}  // namespace diagnosis
