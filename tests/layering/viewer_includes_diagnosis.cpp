// Must not compile: the configuration viewer does not depend on the diagnosis window.
#include "config_viewer/ini_file.h"
#include "diagnosis/core/report.h"
