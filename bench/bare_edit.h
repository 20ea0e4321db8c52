#pragma once
// The placing floor of the benchmarks: a maximized top-level window holding only an EDIT with a program box's
// styles, place, size and font. Setting a text into it is what the design itself costs.
#include <windows.h>

#include <memory>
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

}  // namespace bench
