#pragma once
// The report build with every option ticked, in this process: the diagnosis window's "Sys Info..." click
// against a floor that makes only the same platform calls, without a window.
#include <vector>

#include "bench/bench_support.h"

namespace bench {

struct ReportSamples {
    Paired click;             // program: click to finished report; floor: the bare platform calls
    Paired clickWithPlacing;  // program: the same click; floor: the same calls, then the text set into a bare EDIT
    std::vector<double> textOnly;  // the report text built over the same calls, with no window
    Paired place;  // the finished text set into the emptied, visible report box, and into a bare visible EDIT
};

// Measures with the product folders present (made for the run and removed after it when they were missing).
ReportSamples MeasureReport(int runs);

}  // namespace bench
