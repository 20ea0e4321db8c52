#pragma once
// The report build with every option ticked, in this process: the diagnosis window's "Sys Info..." click
// against a floor that makes only the same platform calls, without a window.
#include "bench/bench_support.h"

namespace bench {

// Creates the product folders (so that every probe really creates and deletes its file) and returns the
// paired samples: program = click to finished report, floor = the bare platform calls.
Paired MeasureReport(int runs);

}  // namespace bench
