// Resource ids of the program itself; each window module keeps its own (diagnosis/, config_viewer/).
#pragma once

#define IDR_MANIFEST 1
