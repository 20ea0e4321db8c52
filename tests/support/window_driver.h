#pragma once
// Finding and driving windows the way a user would, by window messages: in this process (modal boxes
// shown by a handler) and in another process (the real program started by an end-to-end test).
#include <windows.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace test_support {

struct MessageBoxSeen {
    bool shown = false;
    std::wstring className;
    std::wstring title;
    std::wstring text;
    bool hasOkButton = false;
    int buttonCount = 0;
};

// Reads a message box's title, text and buttons.
MessageBoxSeen DescribeMessageBox(HWND box);

// Hands each top-level window that this thread creates and then activates while the watch lives to `handle`,
// once, from inside whatever modal loop is running (the window's own, usually). A WH_CBT hook names the
// window at its creation and at its activation, so a window that was open before, or that comes back to the
// front when a box closes, is never taken for the one an action opened. windowClass nullptr: any class.
class ModalWatch {
public:
    ModalWatch(const wchar_t* windowClass, std::function<void(HWND)> handle);
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;
    ~ModalWatch();

    size_t HandledCount() const { return handled_.size(); }
    // Asks every window this watch saw created, and that is still open, to close: for a watchdog, so that a
    // modal loop that nothing else would end returns.
    void CloseWhatItOpened() const;

private:
    // The thread's one WH_CBT hook, shared by its watches, and the timer through which a watch reaches a window
    // from inside the modal loop that is running.
    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK HandlePendingTimer(HWND, UINT, UINT_PTR timer, DWORD);

    void OnCreated(HWND hwnd) { created_.insert(hwnd); }
    void OnDestroyed(HWND hwnd);
    bool TakeIfOpened(HWND hwnd);
    // Handles the first pending window that is shown; false when none is.
    bool HandleOnePending();
    bool HasPending() const { return !pending_.empty(); }

    std::wstring windowClass_;
    std::function<void(HWND)> handle_;
    std::set<HWND> created_;
    std::set<HWND> handled_;
    std::vector<HWND> pending_;
};

// Records and dismisses (OK, or WM_CLOSE for a window that is no dialog) every window that opens while it
// lives, in the order they opened. Nothing an action opens can then stay open and hang the test.
class MessageBoxDismisser {
public:
    MessageBoxDismisser();
    const std::vector<MessageBoxSeen>& Seen() const { return seen_; }

private:
    std::vector<MessageBoxSeen> seen_;
    ModalWatch watch_;
};

// Runs an action that may open modal message boxes on this thread; each box that appears is recorded and
// dismissed with OK. Returns the boxes in the order they appeared.
std::vector<MessageBoxSeen> RunDismissingMessageBoxes(const std::function<void()>& action);

// Runs an action on this thread while `drive` is called once, from inside the modal loop of the first
// top-level window of the given class name (e.g. "#32770" for dialogs) that the action opens. drive receives
// that window. False, quickly, when no such window opened within the deadline: then the windows the action
// did open are closed, so that the action returns.
[[nodiscard]] bool RunAndDriveModal(const std::function<void()>& action, const wchar_t* windowClass,
                                    const std::function<void(HWND)>& drive,
                                    std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Top-level windows of a process, of the given class (any class for nullptr); visibleOnly false: hidden ones too.
std::vector<HWND> TopLevelWindowsOfProcess(DWORD processId, const wchar_t* className = nullptr,
                                           bool visibleOnly = true);

std::wstring ClassNameOf(HWND hwnd);
// A window's text, as WM_GETTEXT gives it.
std::wstring ControlText(HWND control);

// Opens a fresh configuration viewer modally and runs the test's steps inside its modal loop; closes it
// afterwards. The test fails when the viewer does not open.
void WithViewer(const std::function<void(HWND)>& steps);

// A key pressed and released, or characters typed, as the keyboard would: posted to the control, so they go
// through its program's own message loop (its dialog manager included). system: with Alt held.
void PostKey(HWND target, UINT key, bool system = false);
void PostChars(HWND target, const std::wstring& text);
// Types the text into a control of this thread as the keyboard would, one WM_CHAR each, sent at once.
void TypeChars(HWND control, const std::wstring& text);

// A window's rectangle in the client coordinates of another window (its parent, usually).
RECT RectIn(HWND window, HWND parent);

}  // namespace test_support
