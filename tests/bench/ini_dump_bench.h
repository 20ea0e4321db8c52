#pragma once
// The configuration viewer's dump of generated INI files against a floor that makes only the same profile-function
// calls and places the text in a bare EDIT of the viewer box's styles, place and font, as the design asks of the
// box.
#include <cstddef>
#include <string>

#include "tests/bench/bench_support.h"

namespace bench {

struct IniShape {
    size_t entries;
    size_t sections;  // the entries are shared out evenly
};

// Writes the file (ANSI, CR LF). test_support::AgeFile then lets the profile functions keep their parsed copy
// between calls instead of reading the file again at every call (they do so while it is newer than 2.1 s).
void WriteIniFile(const std::wstring& path, const IniShape& shape);

// Aged: the file is dated an hour back before the runs. Fresh: it is dated now before every run of either side,
// so that the profile functions re-read it at every call.
enum class FileAge { Aged, Fresh };

// The viewer's "&Read INI" with the file typed (file to complete text in its box), driven inside its own modal
// loop in this process, against the floor. Before every run of either side the profile functions' cached copy of
// the file is released. A floor run counts only when it made as many calls as the viewer's last run and gave
// the same text.
Paired MeasureDump(const std::wstring& path, int runs, WarmUp warmUp, FileAge age);

}  // namespace bench
