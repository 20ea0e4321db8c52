// Must not compile: the platform layer knows nothing of the program that uses it.
#include "platform/frame.h"
#include "app/resource.h"
