#pragma once
// FIniReader: the configuration viewer. Lists the INI files of the program's folder and of the Windows
// folder, dumps the chosen file section by section, and copies the dump to the clipboard.
#include <windows.h>

#include <memory>
#include <string>

#include "config_viewer/core/ini_dump.h"
#include "config_viewer/ini_file.h"

namespace config_viewer {

class FIniReader : public CIniFileEvents {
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

    // The handlers of m_ini's events.
    void m_ini_EnumIniSection(const std::wstring& SectionName, const std::wstring& FileName, VbBool& Cancel);
    void m_ini_EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring& SectionName,
                                   const std::wstring& FileName, VbBool& Cancel);

private:
    void EnumIniSection(const std::wstring& SectionName, const std::wstring& FileName, VbBool& Cancel) override {
        m_ini_EnumIniSection(SectionName, FileName, Cancel);
    }
    void EnumIniSectionEntry(const std::wstring& EntryName, const std::wstring& SectionName,
                             const std::wstring& FileName, VbBool& Cancel) override {
        m_ini_EnumIniSectionEntry(EntryName, SectionName, FileName, Cancel);
    }

    static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void PlaceDesign();

    platform::ProfileApi& profileApi_;
    HWND hwnd_ = nullptr;
    HWND Label1 = nullptr;
    HWND cboIniFile = nullptr;
    HWND cmdReadIni = nullptr;
    HWND txtIniFile = nullptr;
    HWND cmdClipboard = nullptr;
    std::unique_ptr<CIniFile> m_ini;
    IniDump dump_;
};

// Opens a fresh viewer modally; returns when the user closes it.
void ShowFIniReader(HWND owner);

}  // namespace config_viewer
