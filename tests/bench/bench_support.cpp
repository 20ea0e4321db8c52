#include "tests/bench/bench_support.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>

namespace bench {

double NowMs() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

Paired RunPaired(int runs, const std::function<double()>& program, const std::function<double()>& floor,
                 WarmUp warmUp) {
    Paired samples;
    // The first run of each pays for loading code and files into caches that every later run finds warm.
    if (warmUp == WarmUp::Yes) {
        program();
        floor();
    }
    for (int run = 0; run < runs; ++run) {
        const double programMs = program();
        if (programMs >= 0) samples.program.push_back(programMs);
        const double floorMs = floor();
        if (floorMs >= 0) samples.floor.push_back(floorMs);
    }
    return samples;
}

std::string FormatCount(unsigned long long count) {
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

namespace {

std::string FormatMs(double ms) {
    char text[32];
    if (ms >= 10000) {
        std::snprintf(text, sizeof(text), "%.1f s", ms / 1000.0);
    } else if (ms >= 100) {
        std::snprintf(text, sizeof(text), "%.0f ms", ms);
    } else {
        std::snprintf(text, sizeof(text), "%.2f ms", ms);
    }
    return text;
}

std::string FormatBytes(const std::optional<unsigned long long>& bytes) {
    if (!bytes) return "failed";
    char text[48];
    std::snprintf(text, sizeof(text), "%s bytes (%.2f MB)", FormatCount(*bytes).c_str(),
                  static_cast<double>(*bytes) / (1024.0 * 1024.0));
    return text;
}

std::string FormatRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2fx", ratio);
    return text;
}

struct Row {
    std::string program;
    std::string floor = "-";
    std::string ratio = "-";
    std::string target = "-";
    std::string runs = "1";
    bool measured = true;
};

Row TimedRow(const Paired& samples, double targetRatio) {
    Row row;
    row.runs = std::to_string(samples.program.size()) + " / " + std::to_string(samples.floor.size());
    row.program = samples.program.empty() ? "failed" : FormatMs(Median(samples.program));
    row.floor = samples.floor.empty() ? "failed" : FormatMs(Median(samples.floor));
    row.measured = !samples.program.empty() && !samples.floor.empty();
    row.target = "<= " + FormatRatio(targetRatio);
    if (!row.measured) return row;
    const double floor = Median(samples.floor);
    const double ratio = floor > 0 ? Median(samples.program) / floor : 0.0;
    row.ratio = FormatRatio(ratio);
    row.target += ratio <= targetRatio ? " met" : " ABOVE";
    return row;
}

Row BytesRow(const Figures& figures, unsigned long long limit) {
    Row row;
    row.program = FormatBytes(figures.bytes);
    row.measured = figures.bytes.has_value();
    if (figures.hasFloor) {
        row.floor = FormatBytes(figures.floorBytes);
        row.measured = row.measured && figures.floorBytes.has_value();
    }
    if (limit) {
        const bool met = figures.bytes && *figures.bytes <= limit;
        row.target = "<= " + FormatCount(limit) + " bytes" + (met ? " met" : " ABOVE");
    }
    return row;
}

}  // namespace

void PrintTableHeader() {
    std::printf("| Measure | Program | Floor | Ratio | Target | Runs |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::fflush(stdout);
}

bool PrintRow(const std::string& title, const Target& target, const Figures& figures) {
    const Row row = figures.timed ? TimedRow(figures.times, target.ratio) : BytesRow(figures, target.bytes);
    std::printf("| %s | %s | %s | %s | %s | %s |\n", title.c_str(), row.program.c_str(), row.floor.c_str(),
                row.ratio.c_str(), row.target.c_str(), row.runs.c_str());
    std::fflush(stdout);
    return row.measured;
}

void PrintLeftOutRow(const std::string& title, const std::string& why) {
    std::printf("| %s | not measured: %s | - | - | - | 0 |\n", title.c_str(), why.c_str());
    std::fflush(stdout);
}

std::optional<unsigned long long> FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<unsigned long long> PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return std::nullopt;
    if (counters.PeakWorkingSetSize == 0) return std::nullopt;
    return counters.PeakWorkingSetSize;
}

}  // namespace bench
