#pragma once
// FIniReader: the configuration viewer. Lists the INI files of the program's folder and of the Windows
// folder, dumps the chosen file section by section, and copies the dump to the clipboard.
#include <windows.h>

#include <string>

#include "config_viewer/ini_dumper.h"

namespace config_viewer {

class FIniReader {
public:
    explicit FIniReader(platform::ProfileApi& profileApi = platform::SystemProfileApi());
    FIniReader(const FIniReader&) = delete;
    FIniReader& operator=(const FIniReader&) = delete;

    // Shows the window modally; returns when the user closes it.
    void ShowModal(HWND owner);
    HWND Handle() const { return hwnd_; }

    void Form_Load();
    void Form_Resize();
    void cboIniFile_Click();
    void cmdReadIni_Click();
    void cmdClipboard_Click();
    void LoadIniFileList(const std::wstring& folder, HWND list);
    void ShowIniFile(const std::wstring& file);

private:
    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void PlaceDesign();

    HWND hwnd_ = nullptr;
    HWND Label1 = nullptr;
    HWND cboIniFile = nullptr;
    HWND cmdReadIni = nullptr;
    HWND txtIniFile = nullptr;
    HWND cmdClipboard = nullptr;
    IniDumper dumper_;  // holds m_ini, the INI object of the file shown
};

// Opens a fresh viewer modally; returns when the user closes it.
void ShowFIniReader(HWND owner);

}  // namespace config_viewer
