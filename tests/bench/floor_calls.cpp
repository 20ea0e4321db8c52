#include "tests/bench/floor_calls.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "diagnosis/core/dotnet_section.h"
#include "diagnosis/core/known_folder_table.h"
#include "diagnosis/core/report.h"

namespace bench {

std::wstring KnownFolderPath(const wchar_t* guidText) {
    CLSID id{};
    if (CLSIDFromString(guidText, &id) != S_OK) return std::wstring();
    wchar_t* path = nullptr;
    std::wstring text;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path) text = path;
    CoTaskMemFree(path);
    return text;
}

std::wstring ShortPath(const std::wstring& path) {
    char ansi[MAX_PATH * 2] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof(ansi), nullptr, nullptr)) return std::wstring();
    char shortForm[67] = {};
    const DWORD count = GetShortPathNameA(ansi, shortForm, sizeof(shortForm));
    if (count == 0 || count >= sizeof(shortForm)) return std::wstring();
    wchar_t wide[67] = {};
    const int length = MultiByteToWideChar(CP_ACP, 0, shortForm, static_cast<int>(count), wide, 67);
    return std::wstring(wide, static_cast<size_t>(length > 0 ? length : 0));
}

bool Probe(const std::wstring& folder) {
    const std::wstring file = folder + L"\\" + diagnosis::kProbeFileName;
    HANDLE created =
        CreateFileW(file.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (created == INVALID_HANDLE_VALUE) return false;
    CloseHandle(created);
    return true;
}

std::optional<platform::RegistryValue> RegistryValueAt(const std::wstring& valuePath) {
    const std::wstring rest = valuePath.substr(valuePath.find(L'\\') + 1);
    const size_t split = rest.rfind(L'\\');
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, rest.substr(0, split).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    const std::wstring name = rest.substr(split + 1);
    DWORD type = 0;
    DWORD size = 0;
    std::optional<platform::RegistryValue> value;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + sizeof(wchar_t));
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            // The data's conversion is the program's pure core, called openly, as the .NET section is.
            value = platform::RegistryDataValue(type, data.data(), size);
        }
    }
    RegCloseKey(key);
    return value;
}

namespace {

class RegistryReader : public diagnosis::RegistryValueReader {
public:
    std::optional<platform::RegistryValue> Read(const std::wstring& valuePath) override {
        return RegistryValueAt(valuePath);
    }
};

}  // namespace

std::wstring FloorReportText() {
    std::wstring text = diagnosis::kPathsRule;
    for (int pass = 0; pass < 2; ++pass) {
        for (const diagnosis::ProductFolderDesign& design : diagnosis::kProductFolders) {
            const std::wstring guid = diagnosis::KnownFolderGUID(design.knownFolderId);
            std::wstring folder = KnownFolderPath(guid.c_str()) + diagnosis::kProductSubfolder;
            if (pass == 1) folder = ShortPath(folder);
            text += L"\r\n" + folder + (Probe(folder) ? L"\r\nOK" : L"\r\nFailed");
        }
    }
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += lstrlenW(entry) + 1) {
            text += L"\r\n";
            text += entry;
        }
        FreeEnvironmentStringsW(block);
    }
    RegistryReader reader;
    return text + L"\r\n" + diagnosis::GetDotNetVersion(reader) + L"\r\n";
}

}  // namespace bench
