#pragma once
// Benchmarks that start programs as their own processes: start-up time and peak working set.
#include <windows.h>

#include <optional>
#include <string>

namespace bench {

// Milliseconds from CreateProcess to the window shown and the process idle; negative when it did not come.
double MeasureStartup(const std::wstring& exeName, const wchar_t* className);

// The program's peak working set after a report with every option ticked.
std::optional<unsigned long long> ProgramPeakAfterReport();
// The program's peak working set after the configuration viewer dumped the given file (full path).
std::optional<unsigned long long> ProgramPeakAfterDump(const std::wstring& iniFile);
// The start-up floor's peak working set: what a window of the same controls takes.
std::optional<unsigned long long> FloorPeak();

}  // namespace bench
