#include "tests/support/window_driver.h"

#include <algorithm>

#include "tests/support/test_support.h"

namespace test_support {

std::wstring ClassNameOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

MessageBoxSeen DescribeMessageBox(HWND box) {
    MessageBoxSeen seen;
    seen.shown = true;
    seen.title = ControlText(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring className = ClassNameOf(child);
        if (_wcsicmp(className.c_str(), L"Static") == 0) {
            const std::wstring text = ControlText(child);
            if (!text.empty()) seen.text = text;
        } else if (_wcsicmp(className.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            ++seen.buttonCount;
            if (GetDlgCtrlID(child) == IDOK) seen.hasOkButton = true;
        }
    }
    return seen;
}

namespace {

struct ThreadWindowSearch {
    const wchar_t* className;
    const std::vector<HWND>* ignored;
    HWND found = nullptr;
};

BOOL CALLBACK FindThreadWindow(HWND hwnd, LPARAM parameter) {
    auto* search = reinterpret_cast<ThreadWindowSearch*>(parameter);
    const bool ignored =
        search->ignored && std::find(search->ignored->begin(), search->ignored->end(), hwnd) != search->ignored->end();
    if (!ignored && IsWindowVisible(hwnd) && ClassNameOf(hwnd) == search->className) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectThreadWindow(HWND hwnd, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(hwnd);
    return TRUE;
}

// Windows that were open before an action are not the ones it opened.
std::vector<HWND> g_preexisting;

HWND FindModalOfThisThread(const wchar_t* className, const std::vector<HWND>* ignored = nullptr) {
    ThreadWindowSearch search{className, ignored};
    EnumThreadWindows(GetCurrentThreadId(), FindThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Timer procedures run inside whatever modal loop is dispatching: that is how the tests reach a modal box.
std::vector<MessageBoxSeen>* g_seenBoxes = nullptr;

void CALLBACK DismissBoxesTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindModalOfThisThread(L"#32770", &g_preexisting);
    if (!box || !g_seenBoxes) return;
    g_seenBoxes->push_back(DescribeMessageBox(box));
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

const std::function<void(HWND)>* g_drive = nullptr;
const wchar_t* g_driveClass = nullptr;
bool g_driving = false;

void CALLBACK DriveModalTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_driving || !g_drive) return;
    HWND window = FindModalOfThisThread(g_driveClass);
    if (!window) return;
    g_driving = true;
    KillTimer(nullptr, timer);
    (*g_drive)(window);
    g_drive = nullptr;
}

}  // namespace

std::vector<MessageBoxSeen> RunDismissingMessageBoxes(const std::function<void()>& action) {
    std::vector<MessageBoxSeen> seen;
    std::vector<HWND> preexisting;
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadWindow, reinterpret_cast<LPARAM>(&preexisting));
    const std::vector<HWND> outer = std::move(g_preexisting);
    g_preexisting = preexisting;
    g_seenBoxes = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, DismissBoxesTimer);
    action();
    KillTimer(nullptr, timer);
    g_seenBoxes = nullptr;
    g_preexisting = outer;
    return seen;
}

void RunAndDriveModal(const std::function<void()>& action, const wchar_t* windowClass,
                      const std::function<void(HWND)>& drive) {
    g_drive = &drive;
    g_driveClass = windowClass;
    g_driving = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, DriveModalTimer);
    action();
    KillTimer(nullptr, timer);
    g_drive = nullptr;
}

namespace {
struct ProcessWindowSearch {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND hwnd, LPARAM parameter) {
    auto* search = reinterpret_cast<ProcessWindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->processId && IsWindowVisible(hwnd) &&
        (!search->className || ClassNameOf(hwnd) == search->className)) {
        search->found.push_back(hwnd);
    }
    return TRUE;
}
}  // namespace

std::vector<HWND> TopLevelWindowsOfProcess(DWORD processId, const wchar_t* className) {
    ProcessWindowSearch search{processId, className, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace test_support
