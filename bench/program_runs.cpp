#include "bench/program_runs.h"

#include "config_viewer/viewer_ids.h"
#include "diagnosis/diagnosis_ids.h"
#include "bench/bench_names.h"
#include "bench/bench_support.h"
#include "diagnosis/core/report.h"

namespace bench {

StartedProgram::StartedProgram(const std::wstring& exeName) {
    const std::wstring exePath = BesideThisProgram(exeName);
    std::wstring commandLine = L"\"" + exePath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    startMs_ = NowMs();
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return;
    }
    process_.Reset(info.hProcess);
    CloseHandle(info.hThread);
    processId_ = info.dwProcessId;
}

StartedProgram::~StartedProgram() {
    if (!process_) return;
    if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.Get(), 10000) != WAIT_OBJECT_0) TerminateProcess(process_.Get(), 1);
}

HWND StartedProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) {
    if (!process_) return nullptr;
    WaitForInputIdle(process_.Get(), timeoutMs);
    // Both programs create and show their window before their message loop first waits, so the window is
    // normally there already; the loop only covers a platform whose idle signal comes early.
    const double deadline = NowMs() + timeoutMs;
    while (!(window_ = FindProcessWindow(processId_, className))) {
        if (NowMs() > deadline) return nullptr;
        Sleep(1);
    }
    return window_;
}

double MeasureStartup(const std::wstring& exeName, const wchar_t* className) {
    StartedProgram program(exeName);
    if (!program.Started() || !program.WaitForWindow(className)) return -1;
    return NowMs() - program.StartMs();
}

namespace {

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (!done()) {
        if (NowMs() > deadline) return false;
        Sleep(5);
    }
    return true;
}

std::wstring TextOf(HWND control) {
    // WM_GETTEXT across processes: the platform copies the text back.
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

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
    StartedProgram program(kProgramExe);
    HWND main = program.WaitForWindow(VELKAR_DIAGNOSIS_CLASS);
    if (!main) return std::nullopt;
    BuildFullReport(main);
    HWND report = GetDlgItem(main, IDC_TXTPATHS);
    const std::wstring closing = diagnosis::kClosingRule;
    if (!WaitFor([&] { return EndsWith(TextOf(report), closing); }, 60000)) return std::nullopt;
    return PeakWorkingSet(program.Process());
}

std::optional<unsigned long long> FloorWindowPeak() {
    StartedProgram program(kFloorWindowExe);
    if (!program.WaitForWindow(kFloorWindowClass)) return std::nullopt;
    return PeakWorkingSet(program.Process());
}

}  // namespace bench

namespace bench {

std::optional<unsigned long long> ProgramPeakAfterDump(const std::wstring& iniFile) {
    StartedProgram program(kProgramExe);
    HWND main = program.WaitForWindow(VELKAR_DIAGNOSIS_CLASS);
    if (!main) return std::nullopt;
    // Tools > "Configuration Viewer": the menu command opens the modal viewer, so it is posted, not sent.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDM_INIVIEWER, 0), 0);
    HWND viewer = nullptr;
    if (!WaitFor([&] { return (viewer = FindProcessWindow(program.ProcessId(), L"#32770")) != nullptr; }, 30000)) {
        return std::nullopt;
    }
    SendMessageW(GetDlgItem(viewer, IDC_CBOINIFILE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(iniFile.c_str()));
    SendMessageW(GetDlgItem(viewer, IDC_CMDREADINI), BM_CLICK, 0, 0);
    HWND box = GetDlgItem(viewer, IDC_TXTINIFILE);
    if (!WaitFor([&] { return SendMessageW(box, WM_GETTEXTLENGTH, 0, 0) > 0; }, 120000)) return std::nullopt;
    const std::optional<unsigned long long> peak = PeakWorkingSet(program.Process());
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    WaitFor([&] { return !IsWindow(viewer); }, 10000);
    return peak;
}

}  // namespace bench
