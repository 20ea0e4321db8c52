#pragma once
// Small helpers over windows and controls: DPI, twips placement, texts, fonts and message boxes.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/core/twips.h"
#include "platform/unique.h"

namespace platform {

// The DPI of the monitor the window is on (per-monitor aware), or of the screen on systems without it.
int WindowDpi(HWND hwnd);

int ToPixels(HWND hwnd, int twips);
int ToTwips(HWND hwnd, int pixels);

// Places a child window at a rectangle given in twips, relative to its parent's client area.
void PlaceInTwips(HWND child, const TwipsRect& rect);
// Moves or sizes a child: each given value (twips, relative to the parent's client area) replaces
// that coordinate; an absent one keeps the child's current pixel value untouched.
void ChangeInTwips(HWND child, const TwipsChange& change);
// A child's rectangle in twips relative to its parent's client area.
TwipsRect ChildRectInTwips(HWND child);
// A window's outer size (borders, caption and menu included) in twips.
void OuterSizeInTwips(HWND hwnd, int* width, int* height);

// Creates a font of the given point size (8.25 is allowed) for the window's DPI.
UniqueHfont CreatePointFont(HWND hwnd, const wchar_t* face, double points);
void SetFontOnChildren(HWND parent, HFONT font);

std::wstring WindowText(HWND hwnd);
void SetText(HWND hwnd, const std::wstring& text);

// Gives a control without a caption of its own (an edit box) the name a screen reader reads, through a label
// that stays hidden, out of the tab order, and just before the control in z-order. Call it once the control's
// z-order is final.
void NameForScreenReaders(HWND control, const wchar_t* name);

// WM_GETMINMAXINFO: the user cannot size the window below a client area of the given size (twips at the
// window's DPI), borders, caption and menu added.
void LimitMinimumClientSize(HWND hwnd, MINMAXINFO* info, int widthTwips, int heightTwips);

// "Added to clipboard..."-style box: OK only, no icon, titled with the application title.
void ShowOkMessage(HWND owner, const std::wstring& text);

}  // namespace platform
