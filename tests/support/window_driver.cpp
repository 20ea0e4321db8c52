#include "tests/support/window_driver.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "config_viewer/ini_reader_window.h"

namespace test_support {

std::wstring ClassNameOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring ControlText(HWND control) {
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void WithViewer(const std::function<void(HWND)>& steps) {
    const bool opened = RunAndDriveModal([] { config_viewer::ShowFIniReader(nullptr); }, L"#32770",
                                         [&](HWND viewer) {
                                             steps(viewer);
                                             SendMessageW(viewer, WM_CLOSE, 0, 0);
                                         });
    ASSERT_TRUE(opened) << "the viewer did not open";
}

RECT RectIn(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

MessageBoxSeen DescribeMessageBox(HWND box) {
    MessageBoxSeen seen;
    seen.shown = true;
    seen.className = ClassNameOf(box);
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

// The watches of this thread, innermost last, and the one hook they share.
std::vector<ModalWatch*> g_watches;
HHOOK g_hook = nullptr;

}  // namespace

// Timer procedures run inside whatever modal loop is dispatching: that is how a watch reaches a modal window.
void CALLBACK ModalWatch::HandlePendingTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // A handler may run a whole test, with watches of its own coming and going: look the list up afresh.
    for (bool handled = true; handled;) {
        handled = false;
        for (ModalWatch* watch : g_watches) {
            if ((handled = watch->HandleOnePending())) break;
        }
    }
    // A window still hidden: a dialog is activated from its WM_INITDIALOG, before its modal loop first shows it,
    // and on a busy machine this timer can come first. Look again shortly.
    for (ModalWatch* watch : g_watches) {
        if (watch->HasPending()) {
            SetTimer(nullptr, 0, USER_TIMER_MINIMUM, HandlePendingTimer);
            break;
        }
    }
}

LRESULT CALLBACK ModalWatch::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto hwnd = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (!(create->style & WS_CHILD)) {
            for (ModalWatch* watch : g_watches) watch->OnCreated(hwnd);
        }
    } else if (code == HCBT_DESTROYWND) {
        for (ModalWatch* watch : g_watches) watch->OnDestroyed(hwnd);
    } else if (code == HCBT_ACTIVATE) {
        bool taken = false;
        for (ModalWatch* watch : g_watches) taken = watch->TakeIfOpened(hwnd) || taken;
        if (taken) SetTimer(nullptr, 0, USER_TIMER_MINIMUM, HandlePendingTimer);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

ModalWatch::ModalWatch(const wchar_t* windowClass, std::function<void(HWND)> handle)
    : windowClass_(windowClass ? windowClass : L""), handle_(std::move(handle)) {
    if (g_watches.empty()) g_hook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    g_watches.push_back(this);
}

ModalWatch::~ModalWatch() {
    g_watches.erase(std::find(g_watches.begin(), g_watches.end(), this));
    if (g_watches.empty() && g_hook) {
        UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

void ModalWatch::OnDestroyed(HWND hwnd) {
    created_.erase(hwnd);
    pending_.erase(std::remove(pending_.begin(), pending_.end(), hwnd), pending_.end());
}

bool ModalWatch::TakeIfOpened(HWND hwnd) {
    if (!created_.count(hwnd) || handled_.count(hwnd)) return false;
    if (!windowClass_.empty() && _wcsicmp(ClassNameOf(hwnd).c_str(), windowClass_.c_str()) != 0) return false;
    handled_.insert(hwnd);
    pending_.push_back(hwnd);
    return true;
}

bool ModalWatch::HandleOnePending() {
    const auto shown = std::find_if(pending_.begin(), pending_.end(), [](HWND hwnd) { return IsWindowVisible(hwnd); });
    if (shown == pending_.end()) return false;
    const HWND hwnd = *shown;
    pending_.erase(shown);
    handle_(hwnd);
    return true;
}

void ModalWatch::CloseWhatItOpened() const {
    for (HWND hwnd : created_) {
        if (IsWindow(hwnd)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
}

MessageBoxDismisser::MessageBoxDismisser()
    : watch_(nullptr, [this](HWND window) {
          seen_.push_back(DescribeMessageBox(window));
          if (seen_.back().className == L"#32770") {
              SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
          } else {
              PostMessageW(window, WM_CLOSE, 0, 0);
          }
      }) {}

std::vector<MessageBoxSeen> RunDismissingMessageBoxes(const std::function<void()>& action) {
    MessageBoxDismisser dismisser;
    action();
    return dismisser.Seen();
}

namespace {

// The watches of RunAndDriveModal that are still waiting for their window, by their deadline timer.
std::vector<std::pair<UINT_PTR, ModalWatch*>> g_deadlines;

void CALLBACK DeadlineTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    for (const auto& [id, watch] : g_deadlines) {
        if (id == timer && watch->HandledCount() == 0) watch->CloseWhatItOpened();
    }
}

}  // namespace

bool RunAndDriveModal(const std::function<void()>& action, const wchar_t* windowClass,
                      const std::function<void(HWND)>& drive, std::chrono::milliseconds deadline) {
    size_t calls = 0;
    ModalWatch watch(windowClass, [&](HWND window) {
        if (++calls == 1) drive(window);
    });
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(deadline.count()), DeadlineTimer);
    g_deadlines.emplace_back(timer, &watch);
    action();
    KillTimer(nullptr, timer);
    g_deadlines.erase(std::find(g_deadlines.begin(), g_deadlines.end(), std::make_pair(timer, &watch)));
    return calls > 0;
}

namespace {
struct ProcessWindowSearch {
    DWORD processId;
    const wchar_t* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND hwnd, LPARAM parameter) {
    auto* search = reinterpret_cast<ProcessWindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(hwnd)) &&
        (!search->className || ClassNameOf(hwnd) == search->className)) {
        search->found.push_back(hwnd);
    }
    return TRUE;
}
}  // namespace

std::vector<HWND> TopLevelWindowsOfProcess(DWORD processId, const wchar_t* className, bool visibleOnly) {
    ProcessWindowSearch search{processId, className, visibleOnly, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostKey(HWND target, UINT key, bool system) {
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, system ? 0x20000001 : 1);
    PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, key, system ? 0xE0000001 : 0xC0000001);
}

void PostChars(HWND target, const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(target, WM_CHAR, c, 1);
}

void TypeChars(HWND control, const std::wstring& text) {
    for (wchar_t c : text) SendMessageW(control, WM_CHAR, c, 1);
}

}  // namespace test_support
