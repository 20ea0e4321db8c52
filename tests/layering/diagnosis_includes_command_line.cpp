// Must not compile: the diagnosis window does not depend on the command line, which uses it.
#include "diagnosis/core/report.h"
#include "command_line/core/command_line.h"
