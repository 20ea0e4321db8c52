#pragma once
// The window procedure of a window or dialog that an object owns. The object arrives with the creation (a
// window's lpCreateParams, a dialog's init parameter), is kept in the window's user data, gets every message in
// its HandleMessage, and is let go at WM_NCDESTROY, the last message, so no stale pointer survives the window.
// The owner befriends WindowThunk<Owner> and has `HWND hwnd_` and `HandleMessage(UINT, WPARAM, LPARAM)`.
#include <windows.h>

#include <exception>
#include <new>

namespace platform {

template <class Owner>
class WindowThunk {
public:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            Attach(hwnd, GWLP_USERDATA, reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        }
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!owner) return DefWindowProcW(hwnd, message, wParam, lParam);
        return Forward<LRESULT>(owner, hwnd, GWLP_USERDATA, message, wParam, lParam);
    }

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) Attach(hwnd, DWLP_USER, reinterpret_cast<void*>(lParam));
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, DWLP_USER));
        if (!owner) return FALSE;
        return Forward<INT_PTR>(owner, hwnd, DWLP_USER, message, wParam, lParam);
    }

private:
    static void Attach(HWND hwnd, int slot, void* created) {
        auto* owner = static_cast<Owner*>(created);
        owner->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, slot, reinterpret_cast<LONG_PTR>(owner));
    }

    template <class Result>
    static Result Forward(Owner* owner, HWND hwnd, int slot, UINT message, WPARAM wParam, LPARAM lParam) {
        Result result = 0;
        // No exception may leave a window procedure: the system between the message loop and here may swallow
        // it, and the window would go on as if the handler had finished.
        try {
            result = static_cast<Result>(owner->HandleMessage(message, wParam, lParam));
        } catch (const std::bad_alloc&) {
            // Out of memory in a handler (a huge report or INI file): that handler stops there and the window
            // goes on; the user can ask for something smaller.
        } catch (...) {
            // Any other exception is a fault of the program, and the window's state is unknown: the program ends
            // here, through the runtime's abort, which says so.
            std::terminate();
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, slot, 0);
            owner->hwnd_ = nullptr;
        }
        return result;
    }
};

}  // namespace platform
