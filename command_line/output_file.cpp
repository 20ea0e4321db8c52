#include "command_line/output_file.h"

#include <windows.h>

#include <utility>

#include "platform/file_system.h"
#include "platform/unique.h"

namespace command_line {

namespace {

// A new, empty file in `folder` that no one else uses; its path in *path. Fails with CreateFileW's error.
platform::Outcome<platform::UniqueHandle> CreateTemporaryFile(const std::wstring& folder, std::wstring* path) {
    using Created = platform::Outcome<platform::UniqueHandle>;
    static unsigned counter = 0;
    for (;;) {
        *path = folder + L"\\~VelkarDiag-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L".tmp";
        platform::UniqueHandle file(CreateFileW(platform::LongPathForm(*path).c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return Created::Ok(std::move(file));
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) return Created::Fail(error);
    }
}

// Fills the temporary file and puts it in the place of `target`.
platform::Outcome<void> FillAndReplace(platform::UniqueHandle file, const std::wstring& temporary,
                                       const std::wstring& target, const std::string& bytes) {
    const platform::Outcome<void> written = platform::WriteAll(file.Get(), bytes);
    if (!written) return written;
    // Flushing before the file is closed brings out a full disk here rather than after the replacement.
    if (!FlushFileBuffers(file.Get())) return platform::Outcome<void>::Fail(GetLastError());
    if (!CloseHandle(file.Release())) return platform::Outcome<void>::Fail(GetLastError());
    if (!MoveFileExW(platform::LongPathForm(temporary).c_str(), platform::LongPathForm(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return platform::Outcome<void>::Fail(GetLastError());
    }
    return platform::Outcome<void>::Ok();
}

bool HeldOpenByAnother(const std::wstring& full) {
    // No sharing asked: any other handle on the file at all refuses it.
    platform::UniqueHandle file(CreateFileW(platform::LongPathForm(full).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

platform::Outcome<void> WriteWholeFile(const std::wstring& full, const std::string& bytes) {
    const size_t slash = full.find_last_of(L'\\');
    const std::wstring folder = full.substr(0, slash == std::wstring::npos ? 0 : slash);
    std::wstring temporary;
    platform::Outcome<platform::UniqueHandle> created = CreateTemporaryFile(folder, &temporary);
    if (!created) return platform::Outcome<void>::Fail(created.error);
    const platform::Outcome<void> outcome = FillAndReplace(std::move(*created.value), temporary, full, bytes);
    if (outcome) return outcome;
    DeleteFileW(platform::LongPathForm(temporary).c_str());
    if ((outcome.error == ERROR_ACCESS_DENIED || outcome.error == ERROR_SHARING_VIOLATION) && HeldOpenByAnother(full)) {
        return platform::Outcome<void>::Fail(kErrorHeldOpenByAnother);
    }
    return outcome;
}

}  // namespace command_line
