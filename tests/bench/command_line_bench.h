#pragma once
// "VelkarDiag.exe /report FILE" (and with /json) with every option, as its own process from CreateProcess to exit,
// against floor_report.exe (the same platform calls and the same way of writing FILE, no window), started the same way.
#include "tests/bench/bench_support.h"

namespace bench {

// Measures with the product folders present (made for the run and removed after it when they were missing).
Paired MeasureReportCommand(int runs);

// The same with /json, against the same floor.
Paired MeasureReportJsonCommand(int runs);

// "VelkarDiag.exe /ini INIFILE FILE /json" against the text "/ini INIFILE FILE", both as processes. INIFILE is a
// full path to a file already written and dated back.
Paired MeasureIniJsonCommand(const std::wstring& iniFile, int runs);

}  // namespace bench
