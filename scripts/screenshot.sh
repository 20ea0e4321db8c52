#!/usr/bin/env bash
# Makes the README's screenshot: the real diagnosis window after "Sys Info...", in a fresh prefix whose
# registry holds a few .NET values and where two of the three product folders exist.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_build x86_64 VelkarDiag velkar_demo
out="${1:-$VELKAR_ROOT/docs/diagnosis-window.png}"
unset DISPLAY  # always a virtual display of its own, for a clean picture
velkar_fresh_session shot

users="$WINEPREFIX/drive_c/users"
mkdir -p "$users/Public/Documents/Tolvek/TolvekVørk" "$users/${USER:-$(id -un)}/AppData/Roaming/Tolvek/TolvekVørk"
velkar_seed_dotnet
velkar_screenshot "$out"
velkar_log "screenshot: $out"
