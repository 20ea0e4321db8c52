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

// Writes the file (ANSI, CR LF) and dates it an hour back, so that the profile functions keep their parsed
// copy between calls instead of reading the file again at every call (they do so while it is newer than 2.1 s).
void WriteIniFile(const std::wstring& path, const IniShape& shape);
void AgeFile(const std::wstring& path);
// Dates the file now: the profile functions then re-read it at every call.
void TouchFile(const std::wstring& path);

// The floor: the section list, each section's key list and each value through GetPrivateProfile*A with the
// same 2,048-byte growing buffers, converted and joined in memory. Returns milliseconds; text length in *length.
double FloorDumpMs(const std::wstring& path, size_t* length);

// The program: the viewer's dump of the file into its text box, started and timed in this process.
// Negative when the dump could not be timed (the viewer is not in this build).
Paired MeasureDump(const std::wstring& path, int runs, size_t* dumpLength);

}  // namespace bench
