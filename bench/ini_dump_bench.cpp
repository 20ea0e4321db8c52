#include "bench/ini_dump_bench.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bare_edit.h"
#include "config_viewer/viewer_ids.h"
#include "config_viewer/ini_reader_window.h"
#include "platform/profile.h"
#include "tests/support/counting_profile.h"
#include "tests/support/test_support.h"
#include "tests/support/window_driver.h"

namespace bench {

void WriteIniFile(const std::wstring& path, const IniShape& shape) {
    std::string bytes;
    bytes.reserve(shape.entries * 48);
    const size_t perSection = (shape.entries + shape.sections - 1) / shape.sections;
    size_t written = 0;
    char line[96];
    for (size_t section = 0; section < shape.sections && written < shape.entries; ++section) {
        std::snprintf(line, sizeof(line), "[Section%03zu]\r\n", section + 1);
        bytes += line;
        for (size_t i = 0; i < perSection && written < shape.entries; ++i, ++written) {
            std::snprintf(line, sizeof(line), "Key%06zu=Value %06zu of a generated file ; remark\r\n", written + 1,
                          written + 1);
            bytes += line;
        }
    }
    test_support::WriteBytes(path, bytes);
}

namespace {

constexpr DWORD kStep = 2048;

// The growing-buffer read of one profile call: 2,048 bytes, then 2,048 more while the count says the result
// may have been cut (size - 1 for a value, size - 2 for a list).
template <typename Call>
std::string ReadGrowing(DWORD cutMargin, size_t* calls, Call&& call) {
    for (DWORD size = kStep;; size += kStep) {
        std::string buffer(size, '\0');
        ++*calls;
        const DWORD count = call(buffer.data(), size);
        if (count != size - cutMargin) {
            buffer.resize(count < size ? count : size);
            return buffer;
        }
    }
}

// The floor's own loop, since a floor calls no program code; it splits as the viewer does: the list ends at
// its first empty item.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = list.find('\0', start);
        const size_t stop = end == std::string::npos ? list.size() : end;
        if (stop == start) break;
        items.push_back(list.substr(start, stop - start));
        start = stop + 1;
    }
    return items;
}

std::wstring Wide(const std::string& ansi) { return test_support::Decode(ansi, CP_ACP); }

std::wstring CleanValue(std::wstring value) {
    const size_t semicolon = value.find(L';');
    if (semicolon != std::wstring::npos) value.resize(semicolon);
    const size_t first = value.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = value.find_last_not_of(L' ');
    return value.substr(first, last - first + 1);
}

}  // namespace

double FloorDumpMs(const std::wstring& path, size_t* length, size_t* calls, std::wstring* dump) {
    const double start = NowMs();
    size_t count = 0;
    std::string file(MAX_PATH * 2, '\0');
    file.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, file.data(), static_cast<int>(file.size()), nullptr, nullptr)));
    const char* fileName = file.c_str();
    std::wstring text;
    const std::vector<std::string> sections = SplitList(
        ReadGrowing(2, &count, [&](char* buffer, DWORD size) { return GetPrivateProfileSectionNamesA(buffer, size, fileName); }));
    for (const std::string& section : sections) {
        if (!text.empty()) text += L"\r\n";
        text += L"[" + Wide(section) + L"]\r\n";
        const std::vector<std::string> keys = SplitList(ReadGrowing(2, &count, [&](char* buffer, DWORD size) {
            return GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size, fileName);
        }));
        for (const std::string& key : keys) {
            text += Wide(key) + L"=";
            text += CleanValue(Wide(ReadGrowing(1, &count, [&](char* buffer, DWORD size) {
                return GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, size, fileName);
            })));
            text += L"\r\n";
        }
    }
    const double elapsed = NowMs() - start;
    *length = text.size();
    *calls = count;
    if (dump) *dump = std::move(text);
    return elapsed;
}

}  // namespace bench

namespace bench {

namespace {

// Drops the profile functions' parsed copy of the file, so that every run, program or floor, starts by reading
// and parsing it once, as the viewer's first dump of a file does.
void ReleaseCachedCopy(const std::wstring& path) {
    std::string file(MAX_PATH * 2, '\0');
    file.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, file.data(),
                                                        static_cast<int>(file.size()), nullptr, nullptr)));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

}  // namespace

DumpSamples MeasureDump(const std::wstring& path, int runs, bool warmUp, bool freshFile, DumpFacts* facts) {
    // Counts the profile calls the viewer makes, so that the table can say both sides made the same number.
    test_support::CountingProfileApi counting(false);
    config_viewer::FIniReader viewer(counting);
    DumpSamples samples;
    auto prepare = [&] {
        ReleaseCachedCopy(path);
        if (freshFile) test_support::TouchFile(path);
    };
    HWND box = nullptr;
    auto program = [&]() -> double {
        prepare();
        PrepareBox(box);
        SetDlgItemTextW(viewer.Handle(), IDC_CBOINIFILE, path.c_str());
        counting.sizes.clear();
        const double start = NowMs();
        // "&Read INI" pressed: the dump is in the box when the click returns.
        SendDlgItemMessageW(viewer.Handle(), IDC_CMDREADINI, BM_CLICK, 0, 0);
        const double elapsed = NowMs() - start;
        facts->programCalls = counting.sizes.size();
        facts->programLength = static_cast<size_t>(GetWindowTextLengthW(box));
        DispatchPending();
        return facts->programLength > 0 ? elapsed : -1;
    };
    auto joined = [&]() -> double {
        prepare();
        const double elapsed = FloorDumpMs(path, &facts->floorLength, &facts->floorCalls, nullptr);
        return facts->floorLength > 0 ? elapsed : -1;
    };
    const bool drove = test_support::RunAndDriveModal([&] { viewer.ShowModal(nullptr); }, L"#32770", [&](HWND dialog) {
        box = GetDlgItem(dialog, IDC_TXTINIFILE);
        const BareEdit bare(box);
        auto placed = [&]() -> double {
            prepare();
            PrepareBox(bare.Edit());
            std::wstring text;
            size_t length = 0;
            size_t calls = 0;
            const double start = NowMs();
            FloorDumpMs(path, &length, &calls, &text);
            // The whole text set at once, the caret and the view at its end, where insertion would leave them.
            SetWindowTextW(bare.Edit(), text.c_str());
            SendMessageW(bare.Edit(), EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
            SendMessageW(bare.Edit(), EM_SCROLLCARET, 0, 0);
            const double elapsed = NowMs() - start;
            const bool whole = static_cast<size_t>(GetWindowTextLengthW(bare.Edit())) == length && length > 0;
            DispatchPending();
            return whole ? elapsed : -1;
        };
        samples.joined = RunPaired(runs, program, joined, warmUp);
        samples.placed = RunPaired(runs, program, placed, warmUp);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    if (!drove) std::fprintf(stderr, "the viewer did not open\n");
    return samples;
}

}  // namespace bench
