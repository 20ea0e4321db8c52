#include "bench/report_bench.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "diagnosis/diagnosis_ids.h"
#include "diagnosis/core/dotnet_section.h"
#include "diagnosis/core/report.h"
#include "diagnosis/path_tester_window.h"
#include "diagnosis/system_report_source.h"
#include "platform/unique.h"
#include "tests/support/test_support.h"

namespace bench {

namespace {

// The three known folders of the report, by the GUID text the program resolves them from.
constexpr const wchar_t* kFolderGuids[] = {
    L"{ED4824AF-DCE4-45A8-81E2-FC7965083634}",  // Public Documents
    L"{3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}",  // roaming application data
    L"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}",  // Documents
};

std::wstring KnownFolderPath(const wchar_t* guidText) {
    CLSID id{};
    if (CLSIDFromString(guidText, &id) != S_OK) return std::wstring();
    platform::UniqueCoTaskMemString path;
    if (SHGetKnownFolderPath(id, 0, nullptr, path.Put()) != S_OK || !path) return std::wstring();
    return path.Get();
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
    const std::wstring file = folder + L"\\file.txt";
    HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return false;
    CloseHandle(created);
    DeleteFileW(file.c_str());
    return true;
}

std::wstring RegistryText(const std::wstring& valuePath) {
    const std::wstring rest = valuePath.substr(valuePath.find(L'\\') + 1);
    const size_t split = rest.rfind(L'\\');
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, rest.substr(0, split).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                      &key) != ERROR_SUCCESS) {
        return valuePath;
    }
    const std::wstring name = rest.substr(split + 1);
    DWORD type = 0;
    DWORD size = 0;
    std::wstring text = valuePath;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + sizeof(wchar_t));
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            text = type == REG_DWORD ? std::to_wstring(*reinterpret_cast<DWORD*>(data.data()))
                                     : std::wstring(reinterpret_cast<wchar_t*>(data.data()));
        }
    }
    RegCloseKey(key);
    return text;
}

// The 20 value paths the .NET section reads, in its order, taken from the section's own table.
class RecordingReader : public diagnosis::RegistryValueReader {
public:
    std::optional<std::wstring> Read(const std::wstring& valuePath) override {
        paths.push_back(valuePath);
        return std::nullopt;
    }
    std::vector<std::wstring> paths;
};

// The floor: the same platform calls as a full report (three known folders, three known folders again with
// their short forms, a probe in each of the six, the environment block, the 20 registry values), with the
// results joined into one text, and nothing else.
double FloorReportMs(const std::vector<std::wstring>& registryPaths, size_t* length) {
    const double start = NowMs();
    std::wstring text = diagnosis::kPathsRule;
    for (int pass = 0; pass < 2; ++pass) {
        for (const wchar_t* guid : kFolderGuids) {
            std::wstring folder = KnownFolderPath(guid) + diagnosis::kProductSubfolder;
            if (pass == 1) folder = ShortPath(folder);
            text += L"\r\n" + folder;
            text += Probe(folder) ? L"\r\nOK" : L"\r\nFailed";
        }
    }
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += lstrlenW(entry) + 1) {
            text += L"\r\n";
            text += entry;
        }
        FreeEnvironmentStringsW(block);
    }
    for (const std::wstring& path : registryPaths) text += L"\r\n" + RegistryText(path);
    *length = text.size();
    return NowMs() - start;
}

// The product folders, so that every probe really creates and deletes its file. The levels this object made
// are removed again at its end: the prefix is left as it was found (other tests may run in it afterwards).
class ProductFolders {
public:
    ProductFolders() {
        for (const wchar_t* guid : kFolderGuids) {
            const std::wstring base = KnownFolderPath(guid);
            if (base.empty()) continue;
            for (const std::wstring& level : {base + L"\\Tolvek", base + diagnosis::kProductSubfolder}) {
                if (CreateDirectoryW(level.c_str(), nullptr)) created_.push_back(level);
            }
        }
    }
    ProductFolders(const ProductFolders&) = delete;
    ProductFolders& operator=(const ProductFolders&) = delete;
    ~ProductFolders() {
        for (auto level = created_.rbegin(); level != created_.rend(); ++level) RemoveDirectoryW(level->c_str());
    }

private:
    std::vector<std::wstring> created_;
};

// The placing floor: a maximized top-level window holding only an EDIT with the report box's styles, place,
// size and font. Setting the report into it is what the design itself costs.
class BareEdit {
public:
    explicit BareEdit(HWND reportBox) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"VelkarBenchBareEdit";
        RegisterClassExW(&windowClass);
        window_.reset(CreateWindowExW(0, windowClass.lpszClassName, L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                      windowClass.hInstance, nullptr));
        ShowWindow(window_.get(), SW_SHOWMAXIMIZED);
        RECT place{};
        GetWindowRect(reportBox, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(reportBox), reinterpret_cast<POINT*>(&place), 2);
        edit_ = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(reportBox, GWL_EXSTYLE)), L"EDIT", L"",
                                static_cast<DWORD>(GetWindowLongW(reportBox, GWL_STYLE)), place.left, place.top,
                                place.right - place.left, place.bottom - place.top, window_.get(), nullptr,
                                windowClass.hInstance, nullptr);
        SendMessageW(edit_, WM_SETFONT, SendMessageW(reportBox, WM_GETFONT, 0, 0), FALSE);
        SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    }
    HWND Edit() const { return edit_; }

private:
    struct Destroy {
        void operator()(HWND hwnd) const { DestroyWindow(hwnd); }
    };
    std::unique_ptr<std::remove_pointer_t<HWND>, Destroy> window_;
    HWND edit_ = nullptr;
};

void DispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Empties the box, brings its window to the top and lets it repaint: each side starts from the same state.
void PrepareBox(HWND box) {
    SetWindowTextW(box, L"");
    SetWindowPos(GetAncestor(box, GA_ROOT), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DispatchPending();
}

double PlaceMs(HWND box, const std::wstring& text) {
    PrepareBox(box);
    const double start = NowMs();
    SetWindowTextW(box, text.c_str());
    const double elapsed = NowMs() - start;
    DispatchPending();
    return elapsed;
}

bool IsFinishedReport(const std::wstring& text) {
    const std::wstring closing = diagnosis::kClosingRule;
    return text.size() > closing.size() && text.compare(text.size() - closing.size(), closing.size(), closing) == 0 &&
           text.find(diagnosis::kDotNetRule) != std::wstring::npos;
}

std::vector<double> TimeTextOnly(int runs, std::wstring* text) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        diagnosis::SystemReportSource source([](diagnosis::ReportOption) { return true; });
        const double start = NowMs();
        *text = diagnosis::BuildReport(source);
        samples.push_back(NowMs() - start);
    }
    return samples;
}

}  // namespace

ReportSamples MeasureReport(int runs) {
    const ProductFolders productFolders;
    RecordingReader recorder;
    diagnosis::GetDotNetVersion(recorder);

    diagnosis::frmPathTester window(diagnosis::frmPathTester::QuitOnClose::No);
    if (!window.Create(SW_SHOWMAXIMIZED)) return {};
    HWND frame = GetDlgItem(window.Handle(), IDC_FRMAIN);
    for (int id : {IDC_CHKINCLUDEREAD, IDC_CHKENVIRONPARAMETERS, IDC_CHKNETVERSION}) {
        SendDlgItemMessageW(frame, id, BM_SETCHECK, BST_CHECKED, 0);
    }
    HWND report = GetDlgItem(window.Handle(), IDC_TXTPATHS);
    HWND sysInfo = GetDlgItem(frame, IDC_CMDGETPATHS);
    const BareEdit bare(report);
    ReportSamples samples;
    std::wstring text;
    samples.textOnly = TimeTextOnly(runs, &text);

    auto program = [&]() -> double {
        PrepareBox(report);
        const double start = NowMs();
        // The click runs the whole build before SendMessage returns: the report is then in the box.
        SendMessageW(sysInfo, BM_CLICK, 0, 0);
        const double elapsed = NowMs() - start;
        const bool finished = IsFinishedReport(test_support::ControlText(report));
        DispatchPending();
        return finished ? elapsed : -1;
    };
    auto floor = [&]() -> double {
        size_t length = 0;
        const double elapsed = FloorReportMs(recorder.paths, &length);
        return length > 0 ? elapsed : -1;
    };
    auto floorWithPlacing = [&]() -> double {
        const double calls = floor();
        return calls < 0 ? -1 : calls + PlaceMs(bare.Edit(), text);
    };
    samples.click = RunPaired(runs, program, floor);
    samples.clickWithPlacing = RunPaired(runs, program, floorWithPlacing);
    samples.place = RunPaired(
        runs, [&] { return PlaceMs(report, text); }, [&] { return PlaceMs(bare.Edit(), text); });
    return samples;
}

}  // namespace bench
