#pragma once
// Timing, medians, the printed table and process facts shared by the benchmarks.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Milliseconds on the performance counter, from an arbitrary origin.
double NowMs();

// The median of the samples (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> samples);

// Runs program and floor alternately, runs times each, after one unrecorded warm-up of each: alternating
// spreads the load of other work on the machine over both columns. Each callable returns its own duration in
// milliseconds (negative: the run failed and is not recorded).
struct Paired {
    std::vector<double> program;
    std::vector<double> floor;
};
// warmUp false: no warm-up runs (for runs that take many seconds, where a warm cache is a small part).
Paired RunPaired(int runs, const std::function<double()>& program, const std::function<double()>& floor,
                 bool warmUp = true);

struct Row {
    std::string item;
    std::string program;  // formatted figure
    std::string floor;
    std::string ratio;
    std::string target;
    std::string growth;  // "program xA / floor xB" against the row before, for the size series
    std::string runs;
};

// A timed row: medians, their ratio, and the verdict against a maximum ratio (printed, never enforced).
Row TimedRow(const std::string& item, const Paired& samples, double targetRatio);
// A row for a quantity that has no floor (a size, a peak working set).
Row PlainRow(const std::string& item, const std::string& figure, const std::string& floor, const std::string& target);

std::string FormatMs(double ms);
std::string FormatBytes(unsigned long long bytes);
std::string FormatCount(unsigned long long count);

// Prints a Markdown table on standard output, row by row as the measures finish.
void PrintTableHeader();
void PrintRow(const Row& row);

std::optional<unsigned long long> FileSize(const std::wstring& path);

// PeakWorkingSetSize of a process (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ), or nothing when unknown.
std::optional<unsigned long long> PeakWorkingSet(HANDLE process);

}  // namespace bench
