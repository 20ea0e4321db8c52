#include "tests/bench/report_bench.h"

#include <windows.h>

#include <string>

#include "diagnosis/core/report.h"
#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/path_tester_window.h"
#include "tests/bench/bare_edit.h"
#include "tests/bench/floor_calls.h"
#include "tests/support/files.h"
#include "tests/support/window_driver.h"

namespace bench {

namespace {

bool IsFinishedReport(const std::wstring& text) {
    const std::wstring closing = diagnosis::kClosingRule;
    return text.size() > closing.size() && text.compare(text.size() - closing.size(), closing.size(), closing) == 0 &&
           text.find(diagnosis::kDotNetRule) != std::wstring::npos;
}

}  // namespace

Paired MeasureReportClick(int runs) {
    const test_support::ProductFolders productFolders;
    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    if (!window.Create(SW_SHOWMAXIMIZED)) return {};
    HWND frame = GetDlgItem(window.Handle(), IDC_FRMAIN);
    for (int id : {IDC_CHKINCLUDEREAD, IDC_CHKENVIRONPARAMETERS, IDC_CHKNETVERSION}) {
        SendDlgItemMessageW(frame, id, BM_SETCHECK, BST_CHECKED, 0);
    }
    HWND report = GetDlgItem(window.Handle(), IDC_TXTPATHS);
    HWND sysInfo = GetDlgItem(frame, IDC_CMDGETPATHS);
    const BareEdit bare(report);

    // Each side starts from a box that holds a previous report and a note, as a second click finds it: the
    // program's replacement keeps that text for Ctrl+Z. Only a finished new report ends in the closing rule again.
    const std::wstring previous = FloorReportText() + L"\r\nnote typed by the technician";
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
        PrepareBox(bare.Edit(), previous);
        const double start = NowMs();
        const std::wstring text = FloorReportText();
        SetWindowTextW(bare.Edit(), text.c_str());
        const double elapsed = NowMs() - start;
        const bool whole = !text.empty() && static_cast<size_t>(GetWindowTextLengthW(bare.Edit())) == text.size();
        DispatchPending();
        return whole ? elapsed : -1;
    };
    return RunPaired(runs, program, floor);
}

}  // namespace bench
