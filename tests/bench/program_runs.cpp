#include "tests/bench/program_runs.h"

#include <chrono>

#include "config_viewer/viewer_ids.h"
#include "diagnosis/core/report.h"
#include "diagnosis/diagnosis_ids.h"
#include "platform/core/text.h"
#include "tests/bench/bench_names.h"
#include "tests/bench/bench_support.h"
#include "tests/support/files.h"
#include "tests/support/message_pump.h"
#include "tests/support/running_program.h"
#include "tests/support/window_driver.h"

namespace bench {

using test_support::RunningProgram;

double MeasureStartup(const std::wstring& exeName, const wchar_t* className) {
    const double start = NowMs();
    RunningProgram program(test_support::CommandLine(test_support::BesideThisProgram(exeName)));
    // Both programs create and show their window before their message loop first waits, so the window is
    // normally there once the process is idle; the wait only covers a platform whose idle signal comes early.
    if (!program.Started() || !program.WaitForWindow(className, 30000)) return -1;
    return NowMs() - start;
}

namespace {

void BuildFullReport(HWND main) {
    HWND frame = GetDlgItem(main, IDC_FRMAIN);
    for (int id : {IDC_CHKINCLUDEREAD, IDC_CHKENVIRONPARAMETERS, IDC_CHKNETVERSION}) {
        HWND box = GetDlgItem(frame, id);
        if (SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(box, BM_CLICK, 0, 0);
    }
    SendMessageW(GetDlgItem(frame, IDC_CMDGETPATHS), BM_CLICK, 0, 0);
}

}  // namespace

std::optional<unsigned long long> ProgramPeakAfterReport() {
    RunningProgram program(test_support::CommandLine(test_support::BesideThisProgram(kProgramExe)));
    HWND main = program.WaitForWindow(VELKAR_DIAGNOSIS_CLASS, 30000);
    if (!main) return std::nullopt;
    BuildFullReport(main);
    HWND report = GetDlgItem(main, IDC_TXTPATHS);
    const std::wstring closing = diagnosis::kClosingRule;
    const auto finished = [&] { return platform::EndsWith(test_support::ControlText(report), closing); };
    if (!test_support::WaitUntil(finished, std::chrono::seconds(60))) return std::nullopt;
    return PeakWorkingSet(program.Process());
}

std::optional<unsigned long long> FloorPeak() {
    RunningProgram program(test_support::CommandLine(test_support::BesideThisProgram(kFloorControlsExe)));
    if (!program.WaitForWindow(kFloorWindowClass, 30000)) return std::nullopt;
    return PeakWorkingSet(program.Process());
}

std::optional<unsigned long long> ProgramPeakAfterDump(const std::wstring& iniFile) {
    RunningProgram program(test_support::CommandLine(test_support::BesideThisProgram(kProgramExe)));
    HWND main = program.WaitForWindow(VELKAR_DIAGNOSIS_CLASS, 30000);
    if (!main) return std::nullopt;
    // Tools > "Configuration Viewer": the menu command opens the modal viewer, so it is posted, not sent.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_INIVIEWER, 0), 0);
    HWND viewer = program.WaitForWindow(L"#32770", 30000);
    if (!viewer) return std::nullopt;
    SendMessageW(GetDlgItem(viewer, IDC_CBOINIFILE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(iniFile.c_str()));
    SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
    HWND box = GetDlgItem(viewer, IDC_TXTINIFILE);
    const auto dumped = [&] { return SendMessageW(box, WM_GETTEXTLENGTH, 0, 0) > 0; };
    if (!test_support::WaitUntil(dumped, std::chrono::seconds(120))) return std::nullopt;
    return PeakWorkingSet(program.Process());
}

}  // namespace bench
