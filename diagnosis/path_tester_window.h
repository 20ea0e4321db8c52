#pragma once
// frmPathTester: the diagnosis window. Builds the system report on "Sys Info...", copies it on
// "Clipboard", opens the configuration viewer from Tools > "Configuration Viewer".
#include <windows.h>

#include "platform/unique.h"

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

    // Handlers of the user's events.
    void cmdGetPaths_Click();
    void cmdClipboard_Click();
    void mnuINIViewer_Click();
    void Form_Resize();

private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnCommand(int id);
    void OnDpiChanged(LPARAM suggested);
    void OnNextControl(WPARAM target, bool isHandle);
    void RestoreFocus();
    void ApplyDesignPlacement();

    // The controls of the button row, in tab order, each with the member that holds its handle.
    struct ControlDesign;
    static const ControlDesign kFrameControls[];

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
};

}  // namespace diagnosis
