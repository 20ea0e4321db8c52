#pragma once
// The report build with every option ticked, in this process: the diagnosis window's "Sys Info..." click to the
// finished report in its box, against the report's floor (floor_calls.h) with its text then set into a bare EDIT
// of the report box's styles, place, size and font.
#include "tests/bench/bench_support.h"

namespace bench {

// Measures with the product folders present (made for the run and removed after it when they were missing).
Paired MeasureReportClick(int runs);

}  // namespace bench
