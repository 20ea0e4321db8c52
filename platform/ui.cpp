#include "platform/ui.h"

#include <algorithm>

#include "platform/app_info.h"
#include "platform/clipboard.h"
#include "platform/core/twips.h"
#include "platform/system_library.h"

namespace platform {

int WindowDpi(HWND hwnd) {
    // GetDpiForWindow exists from Windows 10 1607 on; the 32-bit release must also start on older systems.
    // Typed by hand: winuser.h declares it only for WINVER 0x0605 and later, above this build's.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = LoadedFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow && hwnd) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    const WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 96;
    return dpi > 0 ? dpi : 96;
}

int ToPixels(HWND hwnd, int twips) { return TwipsToPixels(twips, WindowDpi(hwnd)); }
int ToTwips(HWND hwnd, int pixels) { return PixelsToTwips(pixels, WindowDpi(hwnd)); }

namespace {
RECT ChildRectInPixels(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
}  // namespace

void LayoutBatch::Place(HWND child, const TwipsRect& rect) {
    const int dpi = WindowDpi(child);
    const int left = TwipsToPixels(rect.left, dpi);
    const int top = TwipsToPixels(rect.top, dpi);
    moves_.push_back(
        {child, {left, top, left + TwipsToPixels(rect.width, dpi), top + TwipsToPixels(rect.height, dpi)}});
}

void LayoutBatch::Change(HWND child, const TwipsChange& change) {
    const int dpi = WindowDpi(child);
    const RECT current = ChildRectInPixels(child);
    const auto pixels = [dpi](const std::optional<int>& twips, LONG currentPixels) {
        return twips ? TwipsToPixels(*twips, dpi) : static_cast<int>(currentPixels);
    };
    const int left = pixels(change.left, current.left);
    const int top = pixels(change.top, current.top);
    moves_.push_back({child,
                      {left, top, left + pixels(change.width, current.right - current.left),
                       top + pixels(change.height, current.bottom - current.top)}});
}

namespace {

// SWP_NOCOPYBITS: a moved control paints itself anew. Without it the move copies the pixels at the old place
// and counts them as valid; measured under Wine, a button moved just after its dialog grew kept pixels that were
// not its own (blank, or a piece of its neighbour) until the mouse passed over it, batched or not.
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

// One DeferWindowPos batch; false when the system dropped it (a failed DeferWindowPos frees the whole batch).
template <typename Moves>
bool MoveTogether(const Moves& moves) {
    HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const auto& move : moves) {
        if (!batch) return false;
        batch = DeferWindowPos(batch, move.child, nullptr, move.pixels.left, move.pixels.top,
                               move.pixels.right - move.pixels.left, move.pixels.bottom - move.pixels.top, kMoveFlags);
    }
    return batch && EndDeferWindowPos(batch);
}

}  // namespace

void LayoutBatch::Apply() {
    // In order of each parent's first use.
    std::vector<HWND> parents;
    for (const Move& move : moves_) {
        HWND parent = GetParent(move.child);
        if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
    }
    for (HWND parent : parents) {
        std::vector<Move> siblings;
        for (const Move& move : moves_) {
            if (GetParent(move.child) == parent) siblings.push_back(move);
        }
        if (MoveTogether(siblings)) continue;
        for (const Move& move : siblings) {
            SetWindowPos(move.child, nullptr, move.pixels.left, move.pixels.top, move.pixels.right - move.pixels.left,
                         move.pixels.bottom - move.pixels.top, kMoveFlags);
        }
    }
    moves_.clear();
}

SIZE OuterSizeForClientTwips(int clientWidth, int clientHeight, int dpi, DWORD style, DWORD exStyle, bool hasMenu) {
    RECT rect{0, 0, TwipsToPixels(clientWidth, dpi), TwipsToPixels(clientHeight, dpi)};
    AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void AcceptSuggestedRect(HWND hwnd, LPARAM suggested) {
    const RECT* rect = reinterpret_cast<const RECT*>(suggested);
    SetWindowPos(hwnd, nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TwipsRect ChildRectInTwips(HWND child) {
    const RECT rect = ChildRectInPixels(child);
    const int dpi = WindowDpi(child);
    return {PixelsToTwips(rect.left, dpi), PixelsToTwips(rect.top, dpi), PixelsToTwips(rect.right - rect.left, dpi),
            PixelsToTwips(rect.bottom - rect.top, dpi)};
}

TwipsSize OuterSizeInTwips(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    const int dpi = WindowDpi(hwnd);
    return {PixelsToTwips(rect.right - rect.left, dpi), PixelsToTwips(rect.bottom - rect.top, dpi)};
}

UniqueHfont CreatePointFont(HWND hwnd, const wchar_t* face, double points) {
    return UniqueHfont(CreateFontW(FontHeightForPoints(points, WindowDpi(hwnd)), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face));
}

namespace {
BOOL CALLBACK SetFontProc(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}
}  // namespace

void SetFontOnChildren(HWND parent, HFONT font) {
    // EnumChildWindows walks grandchildren too, so the controls inside a frame get the font as well.
    EnumChildWindows(parent, SetFontProc, reinterpret_cast<LPARAM>(font));
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void SetText(HWND hwnd, const std::wstring& text) { SetWindowTextW(hwnd, text.c_str()); }

void ReplaceTextUndoably(HWND edit, const std::wstring& text) {
    // WM_SETTEXT empties the undo buffer; a replaced selection goes into it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

namespace {

constexpr const wchar_t* kEditProcProperty = L"VelkarEditProc";

LRESULT CALLBACK EscapeIgnoringEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kEditProcProperty));
    const bool isEscape = (message == WM_KEYDOWN || message == WM_KEYUP) ? wParam == VK_ESCAPE
                          : message == WM_CHAR                           ? wParam == 0x1B
                                                                         : false;
    if (isEscape) return 0;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(hwnd, kEditProcProperty);
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace

void PrepareLongTextBox(HWND edit) {
    // WM_SETTEXT ignores the edit limit, but typing and pasting stop at it (32,767 characters by default on
    // Windows, 30,000 under Wine).
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // A multi-line edit that the dialog manager has asked for its keys takes itself to be in a dialog, and its
    // Escape then posts WM_CLOSE to its parent: the window, and the text in it, would go.
    if (!edit || GetPropW(edit, kEditProcProperty)) return;
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    if (!SetPropW(edit, kEditProcProperty, reinterpret_cast<HANDLE>(original))) return;
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EscapeIgnoringEditProc));
}

void NameForScreenReaders(HWND control, const wchar_t* name) {
    // The accessibility layer names a control without a caption of its own after the static text just before
    // it in z-order. This one is never shown and has no WS_TABSTOP, so neither the look nor the tab order
    // changes, and no '&' in the name means no new access key.
    HWND label = CreateWindowExW(0, L"STATIC", name, WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, GetParent(control),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), GetModuleHandleW(nullptr), nullptr);
    if (!label) return;
    HWND before = GetWindow(control, GW_HWNDPREV);
    SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LimitMinimumClientSize(HWND hwnd, MINMAXINFO* info, int widthTwips, int heightTwips) {
    const SIZE outer = OuterSizeForClientTwips(
        widthTwips, heightTwips, WindowDpi(hwnd), static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), GetMenu(hwnd) != nullptr);
    info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, outer.cx);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, outer.cy);
}

void CopyToClipboardAndConfirm(HWND owner, const std::wstring& text, const std::wstring& confirmation) {
    if (PlaceTextOnClipboard(owner, text)) MessageBoxW(owner, confirmation.c_str(), AppTitle().c_str(), MB_OK);
}

}  // namespace platform
