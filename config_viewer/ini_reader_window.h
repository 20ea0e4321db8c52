#pragma once
// FIniReader: the configuration viewer. Lists the INI files of the program's folder and of the Windows
// folder, dumps the chosen file (or one dropped on it) section by section, and copies the dump to the clipboard.
// The window's own names (FIniReader, cboIniFile, Form_Load, cmdReadIni_Click, ...) are the design's, kept as the
// design spells them; the rest of the code follows the project's style.
#include <windows.h>

#include <string>

#include "config_viewer/ini_dumper.h"
#include "platform/window_thunk.h"

namespace config_viewer {

// The confirmation after a copy to the clipboard, the same in both windows.
inline constexpr const wchar_t* kAddedToClipboard = L"Added to clipboard...";

class FIniReader {
public:
    explicit FIniReader(platform::ProfileApi& profileApi = platform::SystemProfileApi());
    FIniReader(const FIniReader&) = delete;
    FIniReader& operator=(const FIniReader&) = delete;

    // Shows the window modally; returns when the user closes it. A file given is read as if the user had typed
    // it and pressed "Read INI", once the window is shown.
    void ShowModal(HWND owner, const std::wstring& file = std::wstring());
    HWND Handle() const { return hwnd_; }

private:
    friend class platform::WindowThunk<FIniReader>;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void PlaceDesign();
    // Handlers of the window's and the user's events, and the window's own operations.
    void Form_Load();
    void Form_Resize();
    void cboIniFile_Click();
    void cmdReadIni_Click();
    void cmdClipboard_Click();
    void LoadIniFileList(const std::wstring& folder, HWND list);
    void ShowIniFile(const std::wstring& file);
    void ReadAsTyped(const std::wstring& file);

    HWND hwnd_ = nullptr;
    HWND Label1 = nullptr;
    HWND cboIniFile = nullptr;
    HWND cmdReadIni = nullptr;
    HWND txtIniFile = nullptr;
    HWND cmdClipboard = nullptr;
    IniDumper dumper_;  // holds m_ini, the INI object of the file shown

    std::wstring startFile_;  // ShowModal's file, read once the window is shown
};

// Opens a fresh viewer modally, reading the file when one is given; returns when the user closes it.
void ShowFIniReader(HWND owner, const std::wstring& file = std::wstring());

}  // namespace config_viewer
