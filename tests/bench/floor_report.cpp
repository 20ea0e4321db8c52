// The floor of "VelkarDiag.exe /report FILE": a windowless program that makes the platform calls of a full
// report (bench::FloorReportText) and writes the joined text to FILE the same way (a read-only FILE refused,
// UTF-8, a temporary file in FILE's folder, one replacing move), and nothing else.
//   floor_report.exe FILE
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/bench/floor_calls.h"

namespace {

bool WriteReplacing(const std::wstring& file, const std::wstring& text) {
    wchar_t full[MAX_PATH] = {};
    if (!GetFullPathNameW(file.c_str(), MAX_PATH, full, nullptr)) return false;
    // The program leaves a read-only FILE alone before it writes anything.
    const DWORD attributes = GetFileAttributesW(full);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    std::wstring temporary(full);
    temporary = temporary.substr(0, temporary.rfind(L'\\')) + L"\\~floor.tmp";
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes = "\xEF\xBB\xBF" + std::string(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data() + 3, length, nullptr,
                        nullptr);
    HANDLE out = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && FlushFileBuffers(out);
    CloseHandle(out);
    return ok && MoveFileExW(temporary.c_str(), full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 2) return 2;
    return WriteReplacing(__wargv[1], bench::FloorReportText()) ? 0 : 1;
}
