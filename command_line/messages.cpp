#include "command_line/messages.h"

#include <windows.h>

#include <algorithm>

#include "platform/core/utf8.h"
#include "platform/file_system.h"
#include "platform/unique.h"
#include "platform/window_station.h"

namespace command_line {

namespace {

bool IsUsable(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    // FILE_TYPE_UNKNOWN with an error: a stale or closed handle value.
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

[[nodiscard]] bool WriteTo(HANDLE handle, const std::wstring& text) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        size_t done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 8192));
            if (!WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr) || written == 0) return false;
            done += written;
        }
        return true;
    }
    return static_cast<bool>(platform::WriteAll(handle, platform::ToUtf8(text)));
}

Delivery Delivered(bool written) { return written ? Delivery::Written : Delivery::Failed; }

[[nodiscard]] Delivery WriteToParentConsole(const std::wstring& text) {
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    if (!attached) return Delivery::NowhereToGo;
    platform::UniqueHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    return Delivered(console && WriteTo(console.Get(), text));
}

}  // namespace

Delivery WriteText(Channel channel, const std::wstring& text) {
    if (channel == Channel::Output) {
        HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        if (IsUsable(output)) return Delivered(WriteTo(output, text));
    }
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (IsUsable(error)) return Delivered(WriteTo(error, text));
    return WriteToParentConsole(text);
}

void ShowTextBox(const std::wstring& title, const std::wstring& text, BoxIcon icon) {
    if (!platform::IsOnVisibleWindowStation()) return;
    const UINT iconStyle = icon == BoxIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | iconStyle);
}

}  // namespace command_line
