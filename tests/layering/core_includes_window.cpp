// Must not compile: a module's pure core sees only pure cores.
#include "diagnosis/core/report.h"
#include "platform/ui.h"
