// The floor of "VelkarDiag.exe /report FILE": a windowless program that makes the platform calls of a full
// report (three known folders, the three again with their short forms, a probe in each of the six, the
// environment block, the 20 registry values of the .NET section) and writes the joined text to FILE the same
// way (UTF-8, a temporary file in FILE's folder, one replacing move), and nothing else.
//   floor_report.exe FILE
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/floor_calls.h"
#include "diagnosis/core/dotnet_section.h"

namespace {

class RegistryReader : public diagnosis::RegistryValueReader {
public:
    std::optional<diagnosis::RegistryValue> Read(const std::wstring& valuePath) override {
        std::optional<std::wstring> text = bench::RegistryText(valuePath);
        if (!text) return std::nullopt;
        return diagnosis::RegistryValue{std::move(*text), std::nullopt};
    }
};

std::wstring ReportText() {
    std::wstring text = L"PATHS";
    for (int pass = 0; pass < 2; ++pass) {
        for (const wchar_t* guid : bench::kFolderGuids) {
            std::wstring folder = bench::KnownFolderPath(guid) + L"\\Tolvek\\TolvekV\u00F8rk";
            if (pass == 1) folder = bench::ShortPath(folder);
            text += L"\r\n" + folder + (bench::Probe(folder) ? L"\r\nOK" : L"\r\nFailed");
        }
    }
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += lstrlenW(entry) + 1) text += L"\r\n" + std::wstring(entry);
        FreeEnvironmentStringsW(block);
    }
    RegistryReader reader;
    return text + L"\r\n" + diagnosis::GetDotNetVersion(reader) + L"\r\n";
}

bool WriteReplacing(const std::wstring& file, const std::wstring& text) {
    wchar_t full[MAX_PATH] = {};
    if (!GetFullPathNameW(file.c_str(), MAX_PATH, full, nullptr)) return false;
    std::wstring temporary(full);
    temporary = temporary.substr(0, temporary.rfind(L'\\')) + L"\\~floor.tmp";
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes = "\xEF\xBB\xBF" + std::string(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data() + 3, length, nullptr, nullptr);
    HANDLE out = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    FlushFileBuffers(out);
    CloseHandle(out);
    return ok && MoveFileExW(temporary.c_str(), full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 2) return 2;
    return WriteReplacing(__wargv[1], ReportText()) ? 0 : 1;
}
