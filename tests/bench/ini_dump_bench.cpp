#include "tests/bench/ini_dump_bench.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config_viewer/core/ini_dump.h"
#include "config_viewer/core/null_list.h"
#include "config_viewer/core/profile_reads.h"
#include "config_viewer/ini_reader_window.h"
#include "config_viewer/viewer_ids.h"
#include "tests/bench/bare_edit.h"
#include "tests/support/counting_profile.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"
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

// The floor's dump: the section list, each section's key list and each value through GetPrivateProfile*A. It
// calls the viewer's pure cores openly (growing buffer, list split, value cleaning, dump text): only the profile
// calls are its own, so both sides make the same calls. Counts its calls in *calls.
std::wstring FloorDump(const std::string& file, size_t* calls) {
    using namespace config_viewer;
    auto read = [&](uint32_t cutMargin, auto&& call) {
        const BufferRead read = ReadGrowing(cutMargin, [&](char* buffer, uint32_t size) {
            ++*calls;
            return static_cast<uint32_t>(call(buffer, size));
        });
        return read;
    };
    auto wide = [](const std::string& ansi) { return test_support::Decode(ansi, CP_ACP); };
    IniDump dump;
    const BufferRead sections = read(kListCutMargin, [&](char* buffer, uint32_t size) {
        return GetPrivateProfileSectionNamesA(buffer, size, file.c_str());
    });
    for (const std::string& section : SplitNullList(sections.buffer, sections.count)) {
        dump.AddSectionLine(wide(section));
        const BufferRead keys = read(kListCutMargin, [&](char* buffer, uint32_t size) {
            return GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size, file.c_str());
        });
        for (const std::string& key : SplitNullList(keys.buffer, keys.count)) {
            dump.AddEntryName(wide(key));
            const BufferRead value = read(kValueCutMargin, [&](char* buffer, uint32_t size) {
                return GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, size, file.c_str());
            });
            dump.AddEntryValue(CleanValue(wide(value.buffer.substr(0, value.count)), true));
        }
    }
    return dump.Text();
}

std::string AnsiPath(const std::wstring& path) {
    std::string file(MAX_PATH * 2, '\0');
    file.resize(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, file.data(),
                                                        static_cast<int>(file.size()), nullptr, nullptr)));
    return file.c_str();
}

}  // namespace

Paired MeasureDump(const std::wstring& path, int runs, WarmUp warmUp, FileAge age) {
    const std::string file = AnsiPath(path);
    if (age == FileAge::Aged) test_support::AgeFile(path);
    // Counts the profile calls the viewer makes, so that each floor run can be held to the same number.
    test_support::CountingProfileApi counting(false);
    config_viewer::FIniReader viewer(counting);
    // Drops the profile functions' parsed copy of the file, so that every run, program or floor, starts by
    // reading and parsing it once, as the viewer's first dump of a file does.
    auto prepare = [&] {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
        if (age == FileAge::Fresh) test_support::TouchFile(path);
    };
    std::wstring programText;
    size_t programCalls = 0;
    Paired samples;
    const bool drove = test_support::RunAndDriveModal(
        [&] { viewer.ShowModal(nullptr); }, L"#32770",
        [&](HWND dialog) {
            HWND box = GetDlgItem(dialog, IDC_TXTINIFILE);
            const BareEdit bare(box);
            auto program = [&]() -> double {
                prepare();
                PrepareBox(box);
                SetDlgItemTextW(dialog, IDC_CBOINIFILE, path.c_str());
                counting.sizes.clear();
                const double start = NowMs();
                // "&Read INI" pressed: the dump is in the box when the click returns.
                SendDlgItemMessageW(dialog, IDC_CMDREADINI, BM_CLICK, 0, 0);
                const double elapsed = NowMs() - start;
                programCalls = counting.sizes.size();
                programText = test_support::ControlText(box);
                DispatchPending();
                return programText.empty() ? -1 : elapsed;
            };
            auto floor = [&]() -> double {
                prepare();
                PrepareBox(bare.Edit());
                size_t calls = 0;
                const double start = NowMs();
                const std::wstring text = FloorDump(file, &calls);
                // The whole text set at once, the caret and the view at its end, where insertion would leave them.
                SetWindowTextW(bare.Edit(), text.c_str());
                SendMessageW(bare.Edit(), EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
                SendMessageW(bare.Edit(), EM_SCROLLCARET, 0, 0);
                const double elapsed = NowMs() - start;
                const bool same = calls == programCalls && text == programText &&
                                  static_cast<size_t>(GetWindowTextLengthW(bare.Edit())) == text.size();
                if (!same)
                    std::fprintf(stderr, "the floor's dump differs from the viewer's (%zu calls against %zu)\n", calls,
                                 programCalls);
                DispatchPending();
                return same ? elapsed : -1;
            };
            samples = RunPaired(runs, program, floor, warmUp);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
    if (!drove) std::fprintf(stderr, "the viewer did not open\n");
    return samples;
}

}  // namespace bench
