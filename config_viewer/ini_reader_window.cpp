#include "config_viewer/ini_reader_window.h"

namespace config_viewer {

void ShowFIniReader(HWND) {}

}  // namespace config_viewer
