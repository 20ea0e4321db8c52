#pragma once
// Small helpers over windows and controls: DPI, twips placement, texts, fonts and message boxes.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/core/twips.h"
#include "platform/unique.h"

namespace platform {

// The DPI of the monitor the window is on (per-monitor aware), or of the screen on systems without it.
int WindowDpi(HWND hwnd);

int ToPixels(HWND hwnd, int twips);
int ToTwips(HWND hwnd, int pixels);

// A window's layout: the moves are collected, and nothing moves until Apply. Places and sizes are twips relative
// to each child's parent's client area.
class LayoutBatch {
public:
    LayoutBatch() = default;
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

    void Place(HWND child, const TwipsRect& rect);
    // Each given value replaces that coordinate; an absent one keeps the child's current pixel value.
    void Change(HWND child, const TwipsChange& change);
    // Moves the collected children and forgets them: one DeferWindowPos batch per parent (a batch takes the
    // children of one parent only), so siblings move together and repaint once; when the system drops a
    // parent's batch, its children move one by one with SetWindowPos.
    void Apply();

private:
    struct Move {
        HWND child;
        RECT pixels;
    };
    std::vector<Move> moves_;
};

// The outer size of a window whose client area is the given size in twips at the given DPI.
SIZE OuterSizeForClientTwips(int clientWidth, int clientHeight, int dpi, DWORD style, DWORD exStyle, bool hasMenu);

// WM_DPICHANGED: moves and sizes the window to the rectangle the system suggests (the message's lParam).
void AcceptSuggestedRect(HWND hwnd, LPARAM suggested);
// A child's rectangle in twips relative to its parent's client area.
TwipsRect ChildRectInTwips(HWND child);
// A window's outer size (borders, caption and menu included) in twips.
TwipsSize OuterSizeInTwips(HWND hwnd);

// Creates a font of the given point size (8.25 is allowed) for the window's DPI.
UniqueHfont CreatePointFont(HWND hwnd, const wchar_t* face, double points);
void SetFontOnChildren(HWND parent, HFONT font);

std::wstring WindowText(HWND hwnd);
void SetText(HWND hwnd, const std::wstring& text);
// Replaces an edit box's whole text as one step that Ctrl+Z takes back, then puts the caret at the start and
// the view at the top left.
void ReplaceTextUndoably(HWND edit, const std::wstring& text);

// Makes a multi-line edit box hold a long report or dump that the user extends by typing: no length limit, and
// Escape does nothing in it.
void PrepareLongTextBox(HWND edit);

// Gives a control without a caption of its own (an edit box) the name a screen reader reads, through a label
// that stays hidden, out of the tab order, and just before the control in z-order. Call it once the control's
// z-order is final.
void NameForScreenReaders(HWND control, const wchar_t* name);

// WM_GETMINMAXINFO: the user cannot size the window below a client area of the given size (twips at the
// window's DPI), borders, caption and menu added.
void LimitMinimumClientSize(HWND hwnd, MINMAXINFO* info, int widthTwips, int heightTwips);

// Puts the text on the clipboard and, only once it is there, confirms in a box with the confirmation text,
// OK only, no icon, titled with the application title.
void CopyToClipboardAndConfirm(HWND owner, const std::wstring& text, const std::wstring& confirmation);

}  // namespace platform
