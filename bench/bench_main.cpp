// velkar_bench: start-up, report build, INI dump, sizes and peak memory of VelkarDiag.exe against the floors
// the platform sets. Prints one Markdown table of medians. Figures only: nothing here passes or fails on a time.
//
//   velkar_bench.exe [--smoke] [--runs N] [--max-entries N] [--i686-size BYTES]
//
// --smoke: one run of each at the smallest size, to show the command still works.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "diagnosis/diagnosis_ids.h"
#include "bench/bench_names.h"
#include "bench/bench_support.h"
#include "bench/command_line_bench.h"
#include "bench/ini_dump_bench.h"
#include "bench/program_runs.h"
#include "bench/report_bench.h"
#include "tests/support/test_support.h"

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

std::string Growth(const bench::Paired& now, const bench::Paired& before) {
    if (now.program.empty() || now.floor.empty() || before.program.empty() || before.floor.empty()) return "-";
    char text[64];
    std::snprintf(text, sizeof(text), "program x%.1f, floor x%.1f", bench::Median(now.program) / bench::Median(before.program),
                  bench::Median(now.floor) / bench::Median(before.floor));
    return text;
}

std::string DumpNote(size_t entries, const char* layout, const bench::DumpFacts& facts) {
    return "- dump of " + bench::FormatCount(entries) + " entries, " + layout + ": " +
           bench::FormatCount(facts.programCalls) + " profile calls by the viewer, " +
           bench::FormatCount(facts.floorCalls) + " by the floor; text " + bench::FormatCount(facts.programLength) +
           " characters in the box, " + bench::FormatCount(facts.floorLength) + " in the floor's string";
}

std::string PlacedItem(const std::string& shape) {
    return "INI dump, " + shape + " (floor: the same calls, then the text placed in a bare EDIT of the viewer box's"
           " styles, place and font)";
}

std::string OptionalBytes(const std::optional<unsigned long long>& bytes) {
    return bytes ? bench::FormatBytes(*bytes) : "not reported";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Options options = ParseOptions(argc, argv);
    std::vector<std::string> notes;
    std::printf("Medians over %d runs each, program and floor alternating, after one warm-up run of each;"
                " 100,000-entry dumps: one run each, no warm-up.\n\n",
                options.runs);
    bench::PrintTableHeader();

    // 1. Start-up.
    std::fprintf(stderr, "start-up...\n");
    const bench::Paired startup = bench::RunPaired(
        options.runs, [] { return bench::MeasureStartup(kProgramExe, VELKAR_DIAGNOSIS_CLASS); },
        [] { return bench::MeasureStartup(kFloorWindowExe, kFloorWindowClass); });
    bench::PrintRow(bench::TimedRow("Start-up to window shown and idle (floor: empty maximized window)", startup, 1.2));
    const bench::Paired startupWithControls = bench::RunPaired(
        options.runs, [] { return bench::MeasureStartup(kProgramExe, VELKAR_DIAGNOSIS_CLASS); },
        [] { return bench::MeasureStartup(kFloorControlsExe, kFloorWindowClass); });
    bench::PrintRow(bench::TimedRow(
        "Start-up to window shown and idle (floor: maximized window with the same controls and styles)",
        startupWithControls, 1.1));

    // 2. Report build.
    std::fprintf(stderr, "report...\n");
    const bench::ReportSamples report = bench::MeasureReport(options.runs);
    bench::PrintRow(bench::TimedRow("Report, every option ticked (floor: same platform calls, no window)",
                                    report.click, 1.5));
    // Where the click's time goes: the report text built over the same calls, and placing it in the box.
    bench::PrintRow(bench::TimedRow("- of which: report text alone (BuildReport, no window)",
                                    {report.textOnly, report.click.floor}, 1.5));
    bench::PrintRow(bench::TimedRow("- of which: placing the finished text in the visible box (one undoable replacement)",
                                    {report.place.program, report.click.floor}, 1.5));
    bench::PrintRow(bench::TimedRow("Report, every option ticked (floor: same platform calls, then the text placed in "
                                    "a bare EDIT of the same styles)",
                                    report.clickWithPlacing, 1.1));
    bench::PrintRow(bench::TimedRow("- of which: placing the finished text (floor: the same text in a bare EDIT of the "
                                    "same styles)",
                                    report.place, 1.1));

    std::fprintf(stderr, "report command...\n");
    bench::PrintRow(bench::TimedRow("/report with every option, process start to exit (floor: same platform"
                                    " calls and file writing, no window, as a process)",
                                    bench::MeasureReportCommand(options.runs), 1.1));
    bench::PrintRow(bench::TimedRow("/report with every option /json, process start to exit (floor: the same as"
                                    " /report's)",
                                    bench::MeasureReportJsonCommand(options.runs), 1.1));

    wchar_t tempPath[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tempPath);
    const std::wstring folder = std::wstring(tempPath) + L"velkar-bench";
    CreateDirectoryW(folder.c_str(), nullptr);
    {
        const size_t entries = options.smoke ? 1000 : 10000;
        const std::wstring file = folder + L"\\command-" + std::to_wstring(entries) + L".ini";
        bench::WriteIniFile(file, {entries, 10});
        test_support::AgeFile(file);
        std::fprintf(stderr, "ini command...\n");
        bench::PrintRow(bench::TimedRow("/ini ... /json, " + bench::FormatCount(entries) +
                                            " entries, 10 sections, process start to exit (floor: the text /ini)",
                                        bench::MeasureIniJsonCommand(file, options.runs), 1.1));
    }

    // 4. Sizes and peak working set (before the dumps: the largest dumps take minutes).
    std::fprintf(stderr, "sizes and memory...\n");
    bench::PrintRow(bench::PlainRow("VelkarDiag.exe size, x86_64",
                                    OptionalBytes(bench::FileSize(test_support::BesideThisProgram(kProgramExe))), "-", "-"));
    if (options.i686Size) {
        const bool met = options.i686Size <= 1024ull * 1024ull;
        bench::PrintRow(bench::PlainRow("VelkarDiag.exe size, i686 (the release)", bench::FormatBytes(options.i686Size),
                                        "-", std::string("<= 1 MB") + (met ? " met" : " ABOVE")));
    }
    const std::string floorPeak = OptionalBytes(bench::FloorWindowPeak()) + " (empty window)";
    bench::PrintRow(bench::PlainRow("Peak working set after a full report",
                                    OptionalBytes(bench::ProgramPeakAfterReport()), floorPeak, "-"));
    if (!options.smoke) {
        const std::wstring file = folder + L"\\memory-10000.ini";
        bench::WriteIniFile(file, {10000, 10});
        test_support::AgeFile(file);
        bench::PrintRow(bench::PlainRow("Peak working set after the 10,000-entry dump (10 sections)",
                                        OptionalBytes(bench::ProgramPeakAfterDump(file)), floorPeak, "-"));
    }

    // 3. INI dump.
    {
        // The smallest file while it is newer than 2.1 s: every profile call reads and parses it again.
        const std::wstring file = folder + L"\\dump-fresh.ini";
        bench::WriteIniFile(file, {1000, 10});
        std::fprintf(stderr, "dump 1,000 entries, fresh file...\n");
        bench::DumpFacts facts;
        const bench::DumpSamples dump = bench::MeasureDump(file, options.runs, true, true, &facts);
        bench::PrintRow(bench::TimedRow("INI dump, 1,000 entries, 10 sections, file newer than 2.1 s", dump.joined, 2.0));
        bench::PrintRow(bench::TimedRow(PlacedItem("1,000 entries, 10 sections, file newer than 2.1 s"), dump.placed,
                                        1.1));
    }
    std::vector<size_t> sizes = {1000, 10000, 100000};
    if (options.smoke) sizes = {1000};
    struct Layout {
        const char* name;
        size_t sections;
    };
    const Layout layouts[] = {{"10 sections", 10}, {"1 section", 1}};
    for (const Layout& layout : layouts) {
        bench::DumpSamples before;
        for (size_t entries : sizes) {
            if (entries > options.maxEntries) continue;
            const std::wstring file =
                folder + L"\\dump-" + std::to_wstring(entries) + L"-" + std::to_wstring(layout.sections) + L".ini";
            std::fprintf(stderr, "dump %zu entries, %s...\n", entries, layout.name);
            bench::WriteIniFile(file, {entries, layout.sections});
            test_support::AgeFile(file);
            // The largest files take from seconds to minutes per run.
            const bool large = entries >= 100000;
            bench::DumpFacts facts;
            const bench::DumpSamples dump = bench::MeasureDump(file, large ? 1 : options.runs, !large, false, &facts);
            const std::string shape =
                bench::FormatCount(entries) + " entries, " + layout.name + ", file older than 2.1 s";
            bench::Row row = bench::TimedRow("INI dump, " + shape, dump.joined, 2.0);
            if (!before.joined.floor.empty()) row.growth = Growth(dump.joined, before.joined);
            bench::PrintRow(row);
            bench::Row placed = bench::TimedRow(PlacedItem(shape), dump.placed, 1.1);
            if (!before.placed.floor.empty()) placed.growth = Growth(dump.placed, before.placed);
            bench::PrintRow(placed);
            notes.push_back(DumpNote(entries, layout.name, facts));
            before = dump;
        }
    }

    test_support::RemoveTree(folder);
    std::printf("\n");
    for (const std::string& note : notes) std::printf("%s\n", note.c_str());
    return 0;
}
