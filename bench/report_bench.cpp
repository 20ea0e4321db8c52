#include "bench/report_bench.h"

#include <windows.h>

#include <string>
#include <vector>

#include "bench/bare_edit.h"
#include "bench/floor_calls.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/core/dotnet_section.h"
#include "diagnosis/core/report.h"
#include "diagnosis/path_tester_window.h"
#include "diagnosis/system_report_source.h"
#include "platform/ui.h"
#include "tests/support/test_support.h"

namespace bench {

namespace {

// The 20 value paths the .NET section reads, in its order, taken from the section's own table.
class RecordingReader : public diagnosis::RegistryValueReader {
public:
    std::optional<diagnosis::RegistryValue> Read(const std::wstring& valuePath) override {
        paths.push_back(valuePath);
        return std::nullopt;
    }
    std::vector<std::wstring> paths;
};

// The floor: the same platform calls as a full report (three known folders, three known folders again with
// their short forms, a probe in each of the six, the environment block, the 20 registry values), with the
// results joined into one text, and nothing else.
double FloorReportMs(const std::vector<std::wstring>& registryPaths, size_t* length) {
    const double start = NowMs();
    std::wstring text = diagnosis::kPathsRule;
    for (int pass = 0; pass < 2; ++pass) {
        for (const wchar_t* guid : kFolderGuids) {
            std::wstring folder = KnownFolderPath(guid) + diagnosis::kProductSubfolder;
            if (pass == 1) folder = ShortPath(folder);
            text += L"\r\n" + folder;
            text += Probe(folder) ? L"\r\nOK" : L"\r\nFailed";
        }
    }
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += lstrlenW(entry) + 1) {
            text += L"\r\n";
            text += entry;
        }
        FreeEnvironmentStringsW(block);
    }
    for (const std::wstring& path : registryPaths) text += L"\r\n" + RegistryText(path).value_or(path);
    *length = text.size();
    return NowMs() - start;
}

// undoable: as the program places a report (one step that Ctrl+Z takes back); else as the design does, by
// setting the box's text.
double PlaceMs(HWND box, const std::wstring& text, bool undoable = false) {
    PrepareBox(box, text);
    const double start = NowMs();
    if (undoable) {
        platform::ReplaceTextUndoably(box, text);
    } else {
        SetWindowTextW(box, text.c_str());
    }
    const double elapsed = NowMs() - start;
    DispatchPending();
    return elapsed;
}

bool IsFinishedReport(const std::wstring& text) {
    const std::wstring closing = diagnosis::kClosingRule;
    return text.size() > closing.size() && text.compare(text.size() - closing.size(), closing.size(), closing) == 0 &&
           text.find(diagnosis::kDotNetRule) != std::wstring::npos;
}

std::vector<double> TimeTextOnly(int runs, std::wstring* text) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        diagnosis::SystemReportSource source([](diagnosis::ReportOption) { return true; });
        const double start = NowMs();
        *text = diagnosis::BuildReport(source);
        samples.push_back(NowMs() - start);
    }
    return samples;
}

}  // namespace

ReportSamples MeasureReport(int runs) {
    const test_support::ProductFolders productFolders;
    RecordingReader recorder;
    diagnosis::GetDotNetVersion(recorder);

    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    if (!window.Create(SW_SHOWMAXIMIZED)) return {};
    HWND frame = GetDlgItem(window.Handle(), IDC_FRMAIN);
    for (int id : {IDC_CHKINCLUDEREAD, IDC_CHKENVIRONPARAMETERS, IDC_CHKNETVERSION}) {
        SendDlgItemMessageW(frame, id, BM_SETCHECK, BST_CHECKED, 0);
    }
    HWND report = GetDlgItem(window.Handle(), IDC_TXTPATHS);
    HWND sysInfo = GetDlgItem(frame, IDC_CMDGETPATHS);
    const BareEdit bare(report);
    ReportSamples samples;
    std::wstring text;
    samples.textOnly = TimeTextOnly(runs, &text);

    // The previous report with a note after it: only a finished new report ends in the closing rule again.
    const std::wstring previous = text + L"\r\nnote typed by the technician";
    auto program = [&]() -> double {
        PrepareBox(report, previous);
        const double start = NowMs();
        // The click runs the whole build before SendMessage returns: the report is then in the box.
        SendMessageW(sysInfo, BM_CLICK, 0, 0);
        const double elapsed = NowMs() - start;
        const bool finished = IsFinishedReport(test_support::ControlText(report));
        DispatchPending();
        return finished ? elapsed : -1;
    };
    auto floor = [&]() -> double {
        size_t length = 0;
        const double elapsed = FloorReportMs(recorder.paths, &length);
        return length > 0 ? elapsed : -1;
    };
    auto floorWithPlacing = [&]() -> double {
        const double calls = floor();
        return calls < 0 ? -1 : calls + PlaceMs(bare.Edit(), text);
    };
    samples.click = RunPaired(runs, program, floor);
    samples.clickWithPlacing = RunPaired(runs, program, floorWithPlacing);
    samples.place = RunPaired(
        runs, [&] { return PlaceMs(report, text, true); }, [&] { return PlaceMs(bare.Edit(), text); });
    return samples;
}

}  // namespace bench
