#pragma once
// "VelkarDiag.exe /report FILE" with every option, as its own process from CreateProcess to exit, against
// floor_report.exe (the same platform calls and the same way of writing FILE, no window), started the same way.
#include "bench/bench_support.h"

namespace bench {

// Measures with the product folders present (made for the run and removed after it when they were missing).
Paired MeasureReportCommand(int runs);

}  // namespace bench
