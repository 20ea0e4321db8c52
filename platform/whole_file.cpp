#include "platform/whole_file.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/system_error.h"
#include "platform/unique.h"

namespace platform {

namespace {

// A new, empty file in `folder` that no one else uses; its path in *path. Fails with CreateFileW's error.
Outcome<UniqueHandle> CreateTemporaryFile(const std::wstring& folder, std::wstring* path) {
    using Created = Outcome<UniqueHandle>;
    static unsigned counter = 0;
    for (;;) {
        *path = folder + L"\\~VelkarDiag-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L".tmp";
        UniqueHandle file(CreateFileW(LongPathForm(*path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return Created::Ok(std::move(file));
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) return Created::Fail(ErrorCode::FromWin32(error));
    }
}

// Fills the temporary file and puts it in the place of `target`.
Outcome<void> FillAndReplace(UniqueHandle file, const std::wstring& temporary, const std::wstring& target,
                             const std::string& bytes) {
    const Outcome<void> written = WriteAll(file.Get(), bytes);
    if (!written) return written;
    // Flushing before the file is closed brings out a full disk here rather than after the replacement.
    if (!FlushFileBuffers(file.Get())) return Outcome<void>::Fail(LastError());
    if (!CloseHandle(file.Release())) return Outcome<void>::Fail(LastError());
    if (!MoveFileExW(LongPathForm(temporary).c_str(), LongPathForm(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Outcome<void>::Fail(LastError());
    }
    return Outcome<void>::Ok();
}

bool HeldOpenByAnother(const std::wstring& full) {
    // No sharing asked: any other handle on the file at all refuses it.
    UniqueHandle file(CreateFileW(LongPathForm(full).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

Outcome<WholeFileWrite> WriteWholeFile(const std::wstring& full, const std::string& bytes) {
    using Written = Outcome<WholeFileWrite>;
    const size_t slash = full.find_last_of(L'\\');
    const std::wstring folder = full.substr(0, slash == std::wstring::npos ? 0 : slash);
    std::wstring temporary;
    Outcome<UniqueHandle> created = CreateTemporaryFile(folder, &temporary);
    if (!created) return Written::Fail(created.error);
    const Outcome<void> outcome = FillAndReplace(std::move(*created.value), temporary, full, bytes);
    if (outcome) return Written::Ok(WholeFileWrite::Written);
    DeleteFileW(LongPathForm(temporary).c_str());
    const std::optional<uint32_t> code = outcome.error.Win32();
    if (code && (*code == ERROR_ACCESS_DENIED || *code == ERROR_SHARING_VIOLATION) && HeldOpenByAnother(full)) {
        return Written::Ok(WholeFileWrite::HeldOpenByAnother);
    }
    return Written::Fail(outcome.error);
}

}  // namespace platform
