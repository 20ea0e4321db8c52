#pragma once
// The placing floors of the benchmarks: a maximized top-level window holding only an EDIT with a program box's
// styles, place, size and font. Setting a text into it is what the design itself costs.
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace bench {

class BareEdit {
public:
    explicit BareEdit(HWND programBox);
    HWND Edit() const { return edit_; }

private:
    struct Destroy {
        void operator()(HWND hwnd) const { DestroyWindow(hwnd); }
    };
    std::unique_ptr<std::remove_pointer_t<HWND>, Destroy> window_;
    HWND edit_ = nullptr;
};

// Dispatches this thread's pending messages (painting, mostly) outside the timed part.
void DispatchPending();

// Puts `previous` in the box (a report's second click finds the first report there, which the replacement keeps
// for Ctrl+Z; a dump starts from an empty box), brings its window to the top and lets it repaint: each side
// starts from the same state.
void PrepareBox(HWND box, const std::wstring& previous = L"");

}  // namespace bench
