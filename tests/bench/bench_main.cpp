// velkar_bench: start-up, report, command line, INI dump, sizes and peak memory of VelkarDiag.exe against the
// floors the platform and the design set. Prints one Markdown table of medians; figures only, nothing here passes
// or fails on a time. Exits 1 when a row could not be measured.
//
//   velkar_bench.exe [--smoke] [--runs N] [--max-entries N] [--i686-size BYTES]
//
// --smoke: one run of each at the smallest size, to show that every row still measures. The rows a run leaves out
// (the larger sizes, the i686 size without --i686-size) are in the table as not measured, with the reason.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "diagnosis/diagnosis_ids.h"
#include "tests/bench/bench_names.h"
#include "tests/bench/bench_support.h"
#include "tests/bench/command_line_bench.h"
#include "tests/bench/ini_dump_bench.h"
#include "tests/bench/program_runs.h"
#include "tests/bench/report_bench.h"
#include "tests/support/files.h"

namespace {

struct Options {
    bool smoke = false;
    int runs = 7;
    unsigned long long i686Size = 0;
    size_t maxEntries = 100000;
};

Options ParseOptions(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--smoke") {
            options.smoke = true;
            options.runs = 1;
        } else if (argument == L"--runs" && i + 1 < argc) {
            options.runs = _wtoi(argv[++i]);
        } else if (argument == L"--max-entries" && i + 1 < argc) {
            options.maxEntries = static_cast<size_t>(_wcstoui64(argv[++i], nullptr, 10));
        } else if (argument == L"--i686-size" && i + 1 < argc) {
            options.i686Size = _wcstoui64(argv[++i], nullptr, 10);
        }
    }
    if (options.runs < 1) options.runs = 1;
    return options;
}

// One row of the table; a row this run leaves out has no measure and says why.
struct Measure {
    std::string title;
    bench::Target target;
    std::function<bench::Figures()> measure;
    std::string leftOut = {};
};

Measure LeftOut(const std::string& title, const std::string& why) { return {title, {}, nullptr, why}; }

const std::string kDumpFloor =
    " (floor: the same calls, then the text placed in a bare EDIT of the viewer box's styles, place and font)";

// The dump rows: the smallest file while it is newer than 2.1 s (every profile call reads and parses it again),
// then each size in 10 sections and in one, dated back. The largest files take from seconds to minutes per run.
void AddDumpRows(const Options& options, const std::wstring& folder, std::vector<Measure>& rows) {
    const std::wstring fresh = folder + L"\\dump-fresh.ini";
    rows.push_back(
        {"INI dump, 1,000 entries, 10 sections, file newer than 2.1 s" + kDumpFloor, bench::AtMostTimes(1.1), [=] {
             bench::WriteIniFile(fresh, {1000, 10});
             return bench::Times(bench::MeasureDump(fresh, options.runs, bench::WarmUp::Yes, bench::FileAge::Fresh));
         }});
    const size_t sectionCounts[] = {10, 1};
    for (size_t sections : sectionCounts) {
        for (size_t entries : {1000, 10000, 100000}) {
            const std::string title = "INI dump, " + bench::FormatCount(entries) + " entries, " +
                                      std::to_string(sections) + (sections == 1 ? " section" : " sections") +
                                      ", file older than 2.1 s" + kDumpFloor;
            if (options.smoke && entries > 1000) {
                rows.push_back(LeftOut(title, "--smoke measures the smallest size only"));
                continue;
            }
            if (entries > options.maxEntries) {
                rows.push_back(LeftOut(title, "more entries than --max-entries " + std::to_string(options.maxEntries)));
                continue;
            }
            const std::wstring file =
                folder + L"\\dump-" + std::to_wstring(entries) + L"-" + std::to_wstring(sections) + L".ini";
            const bool large = entries >= 100000;
            rows.push_back({title, bench::AtMostTimes(1.1), [=] {
                                bench::WriteIniFile(file, {entries, sections});
                                return bench::Times(bench::MeasureDump(file, large ? 1 : options.runs,
                                                                       large ? bench::WarmUp::No : bench::WarmUp::Yes,
                                                                       bench::FileAge::Aged));
                            }});
        }
    }
}

std::vector<Measure> Rows(const Options& options, const std::wstring& folder) {
    const int runs = options.runs;
    const size_t iniEntries = options.smoke ? 1000 : 10000;
    const std::wstring iniFile = folder + L"\\command-" + std::to_wstring(iniEntries) + L".ini";
    std::vector<Measure> rows = {
        {"Start-up to window shown and idle (floor: maximized window with the same controls and styles)",
         bench::AtMostTimes(1.1),
         [=] {
             return bench::Times(bench::RunPaired(
                 runs, [] { return bench::MeasureStartup(kProgramExe, VELKAR_DIAGNOSIS_CLASS); },
                 [] { return bench::MeasureStartup(kFloorControlsExe, kFloorWindowClass); }));
         }},
        {"Report, every option ticked (floor: the same platform calls, then the text placed in a bare EDIT of the same "
         "styles)",
         bench::AtMostTimes(1.1), [=] { return bench::Times(bench::MeasureReportClick(runs)); }},
        {"/report with every option, process start to exit (floor: the same platform calls and file writing, no "
         "window, as a process)",
         bench::AtMostTimes(1.1), [=] { return bench::Times(bench::MeasureReportCommand(runs)); }},
        {"/report with every option /json, process start to exit (floor: the same as /report's)",
         bench::AtMostTimes(1.1), [=] { return bench::Times(bench::MeasureReportJsonCommand(runs)); }},
        {"/ini ... /json, " + bench::FormatCount(iniEntries) +
             " entries, 10 sections, process start to exit (floor: the text /ini)",
         bench::AtMostTimes(1.1),
         [=] {
             bench::WriteIniFile(iniFile, {iniEntries, 10});
             test_support::AgeFile(iniFile);
             return bench::Times(bench::MeasureIniJsonCommand(iniFile, runs));
         }},
    };
    rows.push_back({"VelkarDiag.exe size, x86_64", {}, [] {
                        return bench::Bytes(bench::FileSize(test_support::BesideThisProgram(kProgramExe)));
                    }});
    const std::string i686Title = "VelkarDiag.exe size, i686 (the release)";
    if (options.i686Size) {
        rows.push_back(
            {i686Title, bench::AtMostBytes(1024ull * 1024ull), [=] { return bench::Bytes(options.i686Size); }});
    } else {
        rows.push_back(LeftOut(i686Title, "no --i686-size given (scripts/bench.sh --smoke builds no i686 release)"));
    }
    rows.push_back({"Peak working set after a full report (floor: the start-up floor's window)", {}, [] {
                        return bench::Bytes(bench::ProgramPeakAfterReport(), bench::FloorPeak());
                    }});
    const std::string dumpPeakTitle =
        "Peak working set after the 10,000-entry dump, 10 sections (floor: the start-up floor's window)";
    if (options.smoke) {
        rows.push_back(LeftOut(dumpPeakTitle, "--smoke measures the smallest size only"));
    } else {
        const std::wstring file = folder + L"\\memory-10000.ini";
        rows.push_back({dumpPeakTitle, {}, [=] {
                            bench::WriteIniFile(file, {10000, 10});
                            test_support::AgeFile(file);
                            return bench::Bytes(bench::ProgramPeakAfterDump(file), bench::FloorPeak());
                        }});
    }
    AddDumpRows(options, folder, rows);
    return rows;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Options options = ParseOptions(argc, argv);
    wchar_t tempPath[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tempPath);
    const std::wstring folder = std::wstring(tempPath) + L"velkar-bench";
    CreateDirectoryW(folder.c_str(), nullptr);

    const bool largeDumps = options.maxEntries >= 100000 && !options.smoke;
    std::printf("Medians over %d runs each, program and floor alternating, after one warm-up run of each%s.\n\n",
                options.runs, largeDumps ? "; 100,000-entry dumps: one run each, no warm-up" : "");
    bench::PrintTableHeader();
    std::vector<std::string> failed;
    for (const Measure& row : Rows(options, folder)) {
        if (!row.measure) {
            bench::PrintLeftOutRow(row.title, row.leftOut);
            continue;
        }
        // Progress on standard error, the table on standard output.
        std::fprintf(stderr, "%s...\n", row.title.c_str());
        if (!bench::PrintRow(row.title, row.target, row.measure())) failed.push_back(row.title);
    }
    test_support::RemoveTree(folder);
    for (const std::string& title : failed) std::fprintf(stderr, "not measured: %s\n", title.c_str());
    return failed.empty() ? 0 : 1;
}
