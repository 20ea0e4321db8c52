#include "command_line/output_file.h"

#include <algorithm>

#include "platform/unique.h"

namespace command_line {

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool FullPath(const std::wstring& file, std::wstring* full) {
    const DWORD needed = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    full->assign(needed, L'\0');
    const DWORD length = GetFullPathNameW(file.c_str(), needed, full->data(), nullptr);
    if (length == 0 || length >= needed) return false;
    full->resize(length);
    return true;
}

// Beyond MAX_PATH the plain form of a path is refused where long paths are not enabled; the "\\?\" form is
// taken as it is. GetFullPathNameW has already done the clean-up ("..", "/", repeated separators) that the
// "\\?\" form turns off. Shorter paths keep the plain form, so that they behave as everywhere else.
std::wstring ForTheFileFunctions(const std::wstring& full) {
    if (full.size() < MAX_PATH || StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

namespace {

// A new, empty file in `folder` that no one else uses; its path in *path.
platform::UniqueHandle CreateTemporaryFile(const std::wstring& folder, std::wstring* path) {
    static unsigned counter = 0;
    for (;;) {
        *path = folder + L"\\~VelkarDiag-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L".tmp";
        platform::UniqueHandle file(CreateFileW(ForTheFileFunctions(*path).c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
}

// Fills the temporary file and puts it in the place of `target`; the error code of the step that failed.
DWORD FillAndReplace(platform::UniqueHandle file, const std::wstring& temporary, const std::wstring& target,
                     const std::string& bytes) {
    // Flushing before the file is closed brings out a full disk here rather than after the replacement.
    if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get())) return GetLastError();
    if (!CloseHandle(file.Release())) return GetLastError();
    if (!MoveFileExW(ForTheFileFunctions(temporary).c_str(), ForTheFileFunctions(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

// A file that another program holds open cannot always be replaced; the replacing step then fails with "access
// denied", which reads as a matter of rights.
bool HeldOpenByAnother(const std::wstring& full) {
    // No sharing asked: any other handle on the file at all refuses it.
    platform::UniqueHandle file(CreateFileW(ForTheFileFunctions(full).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

WriteOutcome WriteWholeFile(const std::wstring& file, const std::string& bytes) {
    WriteOutcome outcome;
    outcome.path = file;
    if (!FullPath(file, &outcome.path)) {
        outcome.error = GetLastError();
        return outcome;
    }
    // A folder is never replaced: the replacing step would fail on it anyway, after a temporary file was made.
    const DWORD attributes = GetFileAttributesW(ForTheFileFunctions(outcome.path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        outcome.error = ERROR_ACCESS_DENIED;  // what opening a folder as a file gives
        outcome.cause = WriteCause::Folder;
        return outcome;
    }
    const size_t slash = outcome.path.find_last_of(L'\\');
    const std::wstring folder = outcome.path.substr(0, slash == std::wstring::npos ? 0 : slash);
    std::wstring temporary;
    platform::UniqueHandle handle = CreateTemporaryFile(folder, &temporary);
    if (!handle) {
        outcome.error = GetLastError();
        return outcome;
    }
    outcome.error = FillAndReplace(std::move(handle), temporary, outcome.path, bytes);
    if (outcome.error != ERROR_SUCCESS) DeleteFileW(ForTheFileFunctions(temporary).c_str());
    if (outcome.error == ERROR_ACCESS_DENIED || outcome.error == ERROR_SHARING_VIOLATION) {
        if (HeldOpenByAnother(outcome.path)) outcome.cause = WriteCause::InUse;
    }
    return outcome;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

std::wstring SystemReason(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring reason = length && buffer ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
        reason.pop_back();
    }
    return reason.empty() ? L"error " + std::to_wstring(error) : reason;
}

}  // namespace command_line
