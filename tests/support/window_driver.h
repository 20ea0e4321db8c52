#pragma once
// Finding and driving windows the way a user would, by window messages: in this process (modal boxes
// shown by a handler) and in another process (the real program started by an end-to-end test).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct MessageBoxSeen {
    bool shown = false;
    std::wstring title;
    std::wstring text;
    bool hasOkButton = false;
    int buttonCount = 0;
};

// Reads a message box's title, text and buttons.
MessageBoxSeen DescribeMessageBox(HWND box);

// Runs an action that may open modal message boxes on this thread; each box that appears is recorded and
// dismissed with OK. Returns the boxes in the order they appeared.
std::vector<MessageBoxSeen> RunDismissingMessageBoxes(const std::function<void()>& action);

// Runs an action on this thread while `drive` is called once, from inside the first modal loop that shows a
// top-level window of the given class name (e.g. "#32770" for dialogs). drive receives that window.
void RunAndDriveModal(const std::function<void()>& action, const wchar_t* windowClass,
                      const std::function<void(HWND)>& drive);

// Top-level visible windows of a process (or of a thread when processId is 0 and threadId is given).
std::vector<HWND> TopLevelWindowsOfProcess(DWORD processId, const wchar_t* className = nullptr);

std::wstring ClassNameOf(HWND hwnd);

}  // namespace test_support
