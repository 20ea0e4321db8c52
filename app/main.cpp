// Velkar Vork System Diagnosis: starts into the maximized diagnosis window; closing it ends the program.
// A lone file as its argument (dropped on the program in Explorer) opens over the window in the configuration
// viewer. With switches it runs its command line instead and creates no window; only a box, for a person
// with no console, that shows the usage or says why the command line is bad.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "command_line/core/command_line.h"
#include "command_line/run_command_line.h"
#include "diagnosis/path_tester_window.h"
#include "platform/app_info.h"
#include "platform/shell_api.h"
#include "platform/system_library.h"
#include "velkar_version.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a DLL on the program's behalf: where Windows lacks the call, the search stays as it was.
    static_cast<void>(platform::NarrowDllSearch());

    // The C runtime has split the command line by the usual rules (quotes, backslashes) under -municode.
    const std::vector<std::wstring> arguments(__wargv + 1, __wargv + __argc);
    const command_line::Command command = command_line::ParseArguments(arguments);
    if (!arguments.empty() && command.action != command_line::Action::Viewer) {
        return command_line::RunCommandLine(command);
    }

    // Without the version 6 controls the window still works, drawn with user32's own: nothing to stop for.
    static_cast<void>(platform::InitializeCommonControls());

    // Message boxes carry the program's title until the configuration viewer sets its own.
    platform::SetAppTitle(L"" VELKAR_PRODUCT_NAME);

    diagnosis::frmPathTester form(diagnosis::frmPathTester::QuitOnClose::Yes);
    if (!form.Create(SW_SHOWMAXIMIZED)) return 1;
    if (command.action == command_line::Action::Viewer) form.OpenInViewer(command.iniFile);

    MSG message{};
    BOOL got = FALSE;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // The dialog manager gives the window Tab navigation between its controls.
        if (form.Handle() && IsDialogMessageW(form.Handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // 0: WM_QUIT, whose wParam is PostQuitMessage's exit code. -1: the loop itself failed, and there is none.
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}
