// Must not compile: the platform layer knows no window module.
#include "platform/ui.h"
#include "diagnosis/diagnosis_ids.h"
