// velkar_demo: drives a running VelkarDiag.exe for the run and screenshot scripts, by window messages from outside.
//
//   velkar_demo.exe --report   waits for the window, ticks "Read\Write test" and ".NET Versions", presses
//                              "Sys Info...", and returns once the report box holds the report and the window has
//                              been repainted: a picture taken then shows the finished report
//   velkar_demo.exe --close    closes the window and returns once the program has ended
//
// Exits 0 when done, 1 with a message when the window or the report did not come within a minute.
#include <windows.h>

#include <cstdio>
#include <string>

#include "diagnosis/diagnosis_ids.h"

namespace {

constexpr DWORD kPatienceMs = 60000;

// Polls until `ready` holds, up to kPatienceMs: the window is another process's, with nothing to wait on.
template <typename Ready>
bool WaitFor(Ready ready) {
    const ULONGLONG start = GetTickCount64();
    while (!ready()) {
        if (GetTickCount64() - start > kPatienceMs) return false;
        Sleep(20);
    }
    return true;
}

std::wstring Text(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        kPatienceMs, &copied);
    text.resize(copied);
    return text;
}

// The diagnosis window once it is shown with its buttons, or null after a minute.
HWND FindProgramWindow() {
    HWND main = nullptr;
    WaitFor([&] {
        main = FindWindowW(VELKAR_DIAGNOSIS_CLASS, nullptr);
        return main && IsWindowVisible(main) && GetDlgItem(GetDlgItem(main, IDC_FRMAIN), IDC_CMDGETPATHS);
    });
    return main;
}

int Fail(const char* message) {
    std::fprintf(stderr, "velkar_demo: %s\n", message);
    return 1;
}

int Report(HWND main) {
    const HWND frame = GetDlgItem(main, IDC_FRMAIN);
    const HWND report = GetDlgItem(main, IDC_TXTPATHS);
    for (int box : {IDC_CHKINCLUDEREAD, IDC_CHKNETVERSION}) {
        const HWND check = GetDlgItem(frame, box);
        if (SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(check, BM_CLICK, 0, 0);
    }
    const std::wstring before = Text(report);
    SendMessageW(GetDlgItem(frame, IDC_CMDGETPATHS), BM_CLICK, 0, 0);
    if (!WaitFor([&] {
            const std::wstring now = Text(report);
            return !now.empty() && now != before;
        })) {
        return Fail("the report box did not receive a report");
    }
    // RDW_UPDATENOW sends WM_PAINT to each invalid window and returns once it is painted; the message after it
    // returns once the program's thread is back in its message loop, where Wine hands the pixels to the display.
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &ignored);
    return 0;
}

int Close(HWND main) {
    DWORD id = 0;
    GetWindowThreadProcessId(main, &id);
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (!process) return WaitFor([&] { return !IsWindow(main); }) ? 0 : Fail("the window did not close");
    const DWORD waited = WaitForSingleObject(process, kPatienceMs);
    CloseHandle(process);
    return waited == WAIT_OBJECT_0 ? 0 : Fail("the program did not end");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc == 2 ? argv[1] : L"";
    if (command != L"--report" && command != L"--close") return Fail("usage: velkar_demo.exe --report|--close");
    const HWND main = FindProgramWindow();
    if (!main) return Fail("no diagnosis window came within a minute");
    return command == L"--report" ? Report(main) : Close(main);
}
