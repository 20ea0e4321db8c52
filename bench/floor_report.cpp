// The floor of "VelkarDiag.exe /report FILE": a windowless program that makes the platform calls of a full
// report (three known folders, the three again with their short forms, a probe in each of the six, the
// environment block, the 20 registry values of the .NET section) and writes the joined text to FILE the same
// way (UTF-8, a temporary file in FILE's folder, one replacing move), and nothing else.
//   floor_report.exe FILE
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "diagnosis/core/dotnet_section.h"

namespace {

const KNOWNFOLDERID* const kFolders[] = {&FOLDERID_PublicDocuments, &FOLDERID_RoamingAppData, &FOLDERID_Documents};

std::wstring KnownFolderPath(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    std::wstring text;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path) text = path;
    CoTaskMemFree(path);
    return text;
}

std::wstring ShortPath(const std::wstring& path) {
    char ansi[MAX_PATH * 2] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof(ansi), nullptr, nullptr)) return L"";
    char shortForm[67] = {};
    const DWORD count = GetShortPathNameA(ansi, shortForm, sizeof(shortForm));
    if (count == 0 || count >= sizeof(shortForm)) return L"";
    wchar_t wide[67] = {};
    const int length = MultiByteToWideChar(CP_ACP, 0, shortForm, static_cast<int>(count), wide, 67);
    return std::wstring(wide, static_cast<size_t>(length > 0 ? length : 0));
}

bool Probe(const std::wstring& folder) {
    const std::wstring file = folder + L"\\file.txt";
    HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return false;
    CloseHandle(created);
    DeleteFileW(file.c_str());
    return true;
}

class RegistryReader : public diagnosis::RegistryValueReader {
public:
    std::optional<std::wstring> Read(const std::wstring& valuePath) override {
        const std::wstring rest = valuePath.substr(valuePath.find(L'\\') + 1);
        const size_t split = rest.rfind(L'\\');
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, rest.substr(0, split).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                          &key) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<BYTE> data(1024);
        DWORD size = static_cast<DWORD>(data.size() - sizeof(wchar_t));
        DWORD type = 0;
        std::optional<std::wstring> text;
        if (RegQueryValueExW(key, rest.substr(split + 1).c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            text = type == REG_DWORD ? std::to_wstring(*reinterpret_cast<DWORD*>(data.data()))
                                     : std::wstring(reinterpret_cast<wchar_t*>(data.data()));
        }
        RegCloseKey(key);
        return text;
    }
};

std::wstring ReportText() {
    std::wstring text = L"PATHS";
    for (int pass = 0; pass < 2; ++pass) {
        for (const KNOWNFOLDERID* id : kFolders) {
            std::wstring folder = KnownFolderPath(*id) + L"\\Tolvek\\TolvekV\u00F8rk";
            if (pass == 1) folder = ShortPath(folder);
            text += L"\r\n" + folder + (Probe(folder) ? L"\r\nOK" : L"\r\nFailed");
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
