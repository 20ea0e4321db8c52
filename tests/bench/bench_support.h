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

struct Paired {
    std::vector<double> program;
    std::vector<double> floor;
};

// No warm-up: for runs that take many seconds, where a warm cache is a small part.
enum class WarmUp { Yes, No };

// Runs program and floor alternately, runs times each, after one unrecorded warm-up of each: alternating spreads
// the load of other work on the machine over both columns. Each callable returns its own duration in
// milliseconds (negative: the run failed and is not recorded).
Paired RunPaired(int runs, const std::function<double()>& program, const std::function<double()>& floor,
                 WarmUp warmUp = WarmUp::Yes);

// What a row is held against: the ratio of the program's median to the floor's, a number of bytes, or nothing.
struct Target {
    double ratio = 0;              // > 0: at most this many times the floor
    unsigned long long bytes = 0;  // > 0: at most this many bytes
};
inline Target AtMostTimes(double ratio) { return {ratio, 0}; }
inline Target AtMostBytes(unsigned long long bytes) { return {0, bytes}; }

// What one measure gave: paired times, or a number of bytes with the floor's where the row has a floor.
struct Figures {
    Paired times;
    bool timed = true;
    std::optional<unsigned long long> bytes;
    std::optional<unsigned long long> floorBytes;
    bool hasFloor = false;
};
inline Figures Times(Paired times) { return {std::move(times), true, std::nullopt, std::nullopt, false}; }
inline Figures Bytes(std::optional<unsigned long long> bytes) { return {{}, false, bytes, std::nullopt, false}; }
inline Figures Bytes(std::optional<unsigned long long> bytes, std::optional<unsigned long long> floorBytes) {
    return {{}, false, bytes, floorBytes, true};
}

// Prints the table's head, then one row as each measure finishes; a row whose program or floor has no figure is
// printed as failed, and PrintRow returns false for it.
void PrintTableHeader();
bool PrintRow(const std::string& title, const Target& target, const Figures& figures);
// Prints a row that this run leaves out, saying why, so that the table shows every row it can hold.
void PrintLeftOutRow(const std::string& title, const std::string& why);

std::string FormatCount(unsigned long long count);

std::optional<unsigned long long> FileSize(const std::wstring& path);

// PeakWorkingSetSize of a process (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ), or nothing when unknown.
std::optional<unsigned long long> PeakWorkingSet(HANDLE process);

}  // namespace bench
