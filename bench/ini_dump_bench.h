#pragma once
// The configuration viewer's dump of generated INI files against a floor that makes only the same
// profile-function calls and joins the text in memory.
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
// same 2,048-byte growing buffers, converted and joined in memory. Returns milliseconds; text length in *length.
double FloorDumpMs(const std::wstring& path, size_t* length, size_t* calls);

// What the last runs produced: the text lengths and the profile calls of each side.
struct DumpFacts {
    size_t programLength = 0;
    size_t floorLength = 0;
    size_t programCalls = 0;
    size_t floorCalls = 0;
};

// The viewer's "&Read INI" with the file typed (file to complete text in its box), driven inside its own modal loop
// in this process, against FloorDumpMs. Before every run of either side the profile functions' cached copy of
// the file is released; with freshFile the file is also dated now, so that it is re-read at every call.
Paired MeasureDump(const std::wstring& path, int runs, bool warmUp, bool freshFile, DumpFacts* facts);

}  // namespace bench
