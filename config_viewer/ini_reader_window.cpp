#include "config_viewer/ini_reader_window.h"

#include <optional>

#include "config_viewer/core/viewer_design.h"
#include "config_viewer/core/viewer_layout.h"
#include "config_viewer/viewer_ids.h"
#include "platform/app_info.h"
#include "platform/core/twips.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/shell_api.h"
#include "platform/ui.h"
#include "platform/unique.h"
#include "platform/wait_cursor.h"

namespace config_viewer {

namespace {

constexpr UINT kReadStartFile = WM_APP + 1;

struct DesignPlace {
    int id;
    platform::TwipsRect rect;
};

constexpr DesignPlace kDesignPlaces[] = {
    {IDC_LABEL1, design::kLabel},
    {IDC_CBOINIFILE, design::kCombo},
    {IDC_CMDREADINI, design::kReadButton},
    {IDC_TXTINIFILE, design::kText},
    {IDC_VIEWERCLIPBOARD, design::kClipboardButton},
};

// A combo box's height follows its font; its selection field is set so the whole box is as high as designed.
void SetComboHeight(HWND combo, int pixels) {
    RECT rect{};
    GetWindowRect(combo, &rect);
    const int current = rect.bottom - rect.top;
    const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field == CB_ERR || current == pixels) return;
    const int wanted = static_cast<int>(field) + (pixels - current);
    if (wanted > 0) SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
}

// The size of a label's caption in its own font, the access key's "&" not counted; nothing when it has no DC.
std::optional<RECT> CaptionSize(HWND label) {
    const std::wstring caption = platform::WindowText(label);
    const platform::WindowDc dc(label);
    if (!dc) return std::nullopt;
    const platform::SelectedObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT text{};
    DrawTextW(dc.Get(), caption.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    return text;
}

// The label sizes itself to its caption.
void SizeLabelToCaption(HWND label) {
    const std::optional<RECT> text = CaptionSize(label);
    if (!text) return;
    SetWindowPos(label, nullptr, 0, 0, text->right - text->left, text->bottom - text->top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Centres a window over its owner, or over the work area of its monitor when it has none.
void CenterOverOwner(HWND window) {
    RECT area{};
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        area = monitor.rcWork;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    SetWindowPos(window, nullptr, area.left + ((area.right - area.left) - width) / 2,
                 area.top + ((area.bottom - area.top) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

FIniReader::FIniReader(platform::ProfileApi& profileApi) : dumper_(profileApi) {}

void FIniReader::ShowModal(HWND owner, const std::wstring& file) {
    startFile_ = file;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INIREADER), owner,
                    &platform::WindowThunk<FIniReader>::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR FIniReader::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Form_Load();
            if (!startFile_.empty()) PostMessageW(hwnd_, kReadStartFile, 0, 0);
            return FALSE;  // focus set by Form_Load
        case kReadStartFile:
            ReadAsTyped(startFile_);
            return TRUE;
        case WM_DROPFILES: {
            const std::wstring file = platform::TakeFirstDroppedFile(reinterpret_cast<HDROP>(wParam));
            // Not while a box of the viewer's own is open: it has the user's attention.
            if (!file.empty() && IsWindowEnabled(hwnd_)) ReadAsTyped(file);
            return TRUE;
        }
        case WM_SIZE:
            Form_Resize();
            return TRUE;
        case WM_GETMINMAXINFO:
            platform::LimitMinimumClientSize(hwnd_, reinterpret_cast<MINMAXINFO*>(lParam), design::kClientWidth,
                                             design::kClientHeight);
            return TRUE;
        case WM_DPICHANGED:
            platform::AcceptSuggestedRect(hwnd_, lParam);
            PlaceDesign();
            Form_Resize();
            return TRUE;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_CLOSE:
            EndDialog(hwnd_, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

void FIniReader::OnCommand(int id, int code) {
    switch (id) {
        case IDC_CBOINIFILE:
            if (code == CBN_SELCHANGE) cboIniFile_Click();
            break;
        case IDC_CMDREADINI:
            if (code == BN_CLICKED) cmdReadIni_Click();
            break;
        case IDC_VIEWERCLIPBOARD:
        case IDOK:  // Enter anywhere in the window: the default button
            cmdClipboard_Click();
            break;
        default:
            break;  // Escape (IDCANCEL) does not close the window; its close box does
    }
}

void FIniReader::PlaceDesign() {
    platform::LayoutBatch batch;
    for (const DesignPlace& place : kDesignPlaces) batch.Place(GetDlgItem(hwnd_, place.id), place.rect);
    batch.Apply();
    SetComboHeight(cboIniFile, platform::ToPixels(hwnd_, design::kCombo.height));
    SizeLabelToCaption(Label1);
}

void FIniReader::Form_Load() {
    Label1 = GetDlgItem(hwnd_, IDC_LABEL1);
    cboIniFile = GetDlgItem(hwnd_, IDC_CBOINIFILE);
    cmdReadIni = GetDlgItem(hwnd_, IDC_CMDREADINI);
    txtIniFile = GetDlgItem(hwnd_, IDC_TXTINIFILE);
    cmdClipboard = GetDlgItem(hwnd_, IDC_VIEWERCLIPBOARD);
    platform::PrepareLongTextBox(txtIniFile);  // the user may extend a large dump before copying it
    SendMessageW(hwnd_, DM_SETDEFID, IDC_VIEWERCLIPBOARD, 0);
    platform::NameForScreenReaders(txtIniFile, L"INI file contents");

    platform::SetAppTitle(platform::WindowText(hwnd_));
    LoadIniFileList(platform::EnvironmentValue(L"windir"), cboIniFile);
    platform::SetText(cboIniFile, std::wstring());
    SendMessageW(cboIniFile, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);

    // The design client size at this monitor's DPI, centred over the diagnosis window.
    const SIZE size =
        platform::OuterSizeForClientTwips(design::kClientWidth, design::kClientHeight, platform::WindowDpi(hwnd_),
                                          static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)),
                                          static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)), false);
    PlaceDesign();
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterOverOwner(hwnd_);
    Form_Resize();
    SetFocus(cboIniFile);
}

void FIniReader::Form_Resize() {
    if (!txtIniFile || IsIconic(hwnd_)) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const ViewerControls current{platform::ChildRectInTwips(Label1), platform::ChildRectInTwips(cboIniFile),
                                 platform::ChildRectInTwips(cmdReadIni), platform::ChildRectInTwips(cmdClipboard),
                                 platform::ChildRectInTwips(txtIniFile)};
    const ViewerPlacements placements =
        LayOutViewer(current, platform::ToTwips(hwnd_, client.right), platform::ToTwips(hwnd_, client.bottom));
    platform::LayoutBatch batch;
    batch.Change(Label1, placements.label);
    batch.Change(cboIniFile, placements.combo);
    batch.Change(cmdReadIni, placements.readButton);
    batch.Change(cmdClipboard, placements.clipboardButton);
    batch.Change(txtIniFile, placements.text);
    batch.Apply();
}

void FIniReader::LoadIniFileList(const std::wstring& folder, HWND list) {
    // Two scans of their own, appended in the order found: never sorted, never merged.
    for (const std::wstring& scanned : {platform::ProgramFolder(), folder}) {
        for (const std::wstring& name : platform::FindPlainFiles(scanned + L"\\*.ini")) {
            const std::wstring path = scanned + L"\\" + name;
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
        }
    }
}

void FIniReader::cboIniFile_Click() {
    // At CBN_SELCHANGE the edit field does not show the new item yet: take the item's own text.
    const LRESULT index = SendMessageW(cboIniFile, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    const LRESULT length = SendMessageW(cboIniFile, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return;
    std::wstring item(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(cboIniFile, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<size_t>(length));
    ShowIniFile(item);
}

void FIniReader::cmdReadIni_Click() { ShowIniFile(platform::WindowText(cboIniFile)); }

void FIniReader::ReadAsTyped(const std::wstring& file) {
    platform::SetText(cboIniFile, file);
    cmdReadIni_Click();
}

void FIniReader::cmdClipboard_Click() {
    platform::CopyToClipboardAndConfirm(hwnd_, platform::WindowText(txtIniFile), kAddedToClipboard);
}

void FIniReader::ShowIniFile(const std::wstring& file) {
    const platform::WaitCursor busy;
    platform::SetText(hwnd_, platform::AppTitle() + L": " + file);
    // Emptied first: a dump that fails (memory running out) leaves no old text under the new title.
    platform::SetText(txtIniFile, std::wstring());
    const std::wstring& dump = dumper_.Dump(file);
    // Placing the whole dump at once: a visible multi-line edit slows down with every insertion.
    platform::SetText(txtIniFile, dump);
    const auto end = static_cast<WPARAM>(dump.size());
    SendMessageW(txtIniFile, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(txtIniFile, EM_SCROLLCARET, 0, 0);  // as insertion at the caret would have left the view
}

void ShowFIniReader(HWND owner, const std::wstring& file) {
    FIniReader form;
    form.ShowModal(owner, file);
}

}  // namespace config_viewer
