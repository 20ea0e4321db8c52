#pragma once
// The configuration viewer's dump of generated INI files against two floors that make only the same
// profile-function calls: one joins the text in memory, the other also places it in a bare EDIT of the viewer
// box's styles, place and font, as the design asks of the box.
#include <cstddef>
#include <string>

#include "bench/bench_support.h"

namespace bench {

struct IniShape {
    size_t entries;
    size_t sections;  // the entries are shared out evenly
};

// Writes the file (ANSI, CR LF). test_support::AgeFile then lets the profile functions keep their parsed copy
// between calls instead of reading the file again at every call (they do so while it is newer than 2.1 s).
void WriteIniFile(const std::wstring& path, const IniShape& shape);

// The floor: the section list, each section's key list and each value through GetPrivateProfile*A with the
// same 2,048-byte growing buffers, converted and joined in memory. Returns milliseconds; text length in *length,
// the text itself in *dump when given.
double FloorDumpMs(const std::wstring& path, size_t* length, size_t* calls, std::wstring* dump);

// What the last runs produced: the text lengths and the profile calls of each side.
struct DumpFacts {
    size_t programLength = 0;
    size_t floorLength = 0;
    size_t programCalls = 0;
    size_t floorCalls = 0;
};

struct DumpSamples {
    Paired joined;  // floor: the text joined in memory
    Paired placed;  // floor: the same, then set into the bare EDIT with the caret at its end
};

// The viewer's "&Read INI" with the file typed (file to complete text in its box), driven inside its own modal loop
// in this process, against both floors in turn. Before every run of either side the profile functions' cached
// copy of the file is released; with freshFile the file is also dated now, so that it is re-read at every call.
DumpSamples MeasureDump(const std::wstring& path, int runs, bool warmUp, bool freshFile, DumpFacts* facts);

}  // namespace bench
