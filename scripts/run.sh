#!/usr/bin/env bash
# Installs what is missing, builds the x86_64 program and starts it under 64-bit Wine.
# Without a display it starts a virtual one, says so, fills in a report and saves a screenshot of the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_build x86_64 VelkarDiag velkar_demo
exe="$VELKAR_ROOT/build/x86_64/VelkarDiag.exe"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
velkar_start_display
trap 'velkar_stop_prefix; velkar_stop_display' EXIT
# A prefix of its own that stays between runs (the tests use fresh ones).
run_dir="$VELKAR_ROOT/build/run"
if [ ! -d "$run_dir/prefix" ]; then
    velkar_make_prefix "$run_dir"
else
    velkar_use_prefix "$run_dir"
    velkar_prefix_fonts  # a kept prefix may lack Wine's Marlett font
fi

if [ "$headless" -eq 0 ]; then
    velkar_log "starting VelkarDiag.exe on $DISPLAY"
    "$WINE64" "$exe"
    exit 0
fi

screenshot="${VELKAR_SCREENSHOT:-$VELKAR_ROOT/build/velkar-window.png}"
velkar_log "no display is set: running on a virtual display ($DISPLAY) that you cannot see"
velkar_screenshot "$screenshot"
velkar_log "screenshot of the window after \"Sys Info...\": $screenshot"
