#pragma once
// frmPathTester: the diagnosis window. Builds the system report on "Sys Info...", copies it on
// "Clipboard", opens the configuration viewer from Tools > "Configuration Viewer", or with a file dropped on it.
// The window's own names (frmPathTester, txtPaths, cmdGetPaths_Click, Form_Resize, ...) are the design's, kept
// as the design spells them; the rest of the code follows the project's style.
#include <windows.h>

#include <string>

#include "platform/unique.h"
#include "platform/window_thunk.h"

namespace diagnosis {

class frmPathTester {
public:
    enum class QuitOnClose { Yes, No };

    explicit frmPathTester(QuitOnClose quitOnClose);
    frmPathTester(const frmPathTester&) = delete;
    frmPathTester& operator=(const frmPathTester&) = delete;
    ~frmPathTester();

    // Creates the window with its controls and shows it (maximized for the program). False on failure.
    [[nodiscard]] bool Create(int showCommand);
    HWND Handle() const { return hwnd_; }
    // Opens the configuration viewer showing the file's dump, once the window's message loop runs.
    void OpenInViewer(std::wstring file);

private:
    friend class platform::WindowThunk<frmPathTester>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Handlers of the user's clicks.
    void cmdGetPaths_Click();
    void cmdClipboard_Click();
    void mnuINIViewer_Click();
    // The window's own event: its size changed (WM_SIZE), and at its creation and a DPI change.
    void Form_Resize();
    // Handlers of the messages that HandleMessage decodes.
    void OnCreate();
    void OnCommand(int id);
    void OnDpiChanged(LPARAM suggested);
    void OnNextControl(WPARAM target, bool isHandle);
    // Helpers of the handlers above: the viewer for a file, focus and layout.
    void ShowViewer(const std::wstring& file);
    void RestoreFocus();
    void ApplyDesignPlacement();

    // The members that hold the handles of the frame's controls, in the order of kFrameControls. Named through an
    // alias: clang-format 14 and 19 lay out a pointer-to-member declarator differently, an alias alike.
    using FrameHandle = HWND frmPathTester::*;
    static const FrameHandle kFrameHandles[];

    QuitOnClose quitOnClose_;
    HWND hwnd_ = nullptr;
    HWND txtPaths = nullptr;
    HWND FrMain = nullptr;
    HWND chkNETVersion = nullptr;
    HWND chkEnvironParameters = nullptr;
    HWND chkIncludeRead = nullptr;
    HWND cmdClipboard = nullptr;
    HWND cmdGetPaths = nullptr;
    platform::UniqueHfont font_;
    HWND lastFocus_ = nullptr;
    std::wstring fileToOpen_;  // for OpenInViewer's posted message
};

}  // namespace diagnosis
