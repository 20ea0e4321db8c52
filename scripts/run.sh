#!/usr/bin/env bash
# Installs what is missing, builds the x86_64 program and starts it under 64-bit Wine.
# Without a display it starts a virtual one, says so, fills in a report and saves a screenshot of the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_build x86_64 VelkarDiag e2e_tests
exe="$VELKAR_ROOT/build/x86_64/VelkarDiag.exe"
driver="$VELKAR_ROOT/build/x86_64/e2e_tests.exe"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
velkar_start_display
# A prefix of its own that stays between runs (the tests use fresh ones).
run_dir="$VELKAR_ROOT/build/run"
if [ ! -d "$run_dir/prefix" ]; then
    velkar_make_prefix "$run_dir"
else
    export WINEPREFIX="$run_dir/prefix" HOME="$run_dir/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
fi
trap 'velkar_stop_prefix; velkar_stop_display' EXIT

if [ "$headless" -eq 0 ]; then
    velkar_log "starting VelkarDiag.exe on $DISPLAY"
    "$WINE64" "$exe"
    exit 0
fi

screenshot="${VELKAR_SCREENSHOT:-$VELKAR_ROOT/build/velkar-window.png}"
velkar_log "no display is set: running on a virtual display ($DISPLAY) that you cannot see"
"$WINE64" "$exe" &
program=$!
"$WINE64" "$driver" --demo
sleep 2
import -display "$DISPLAY" -window root "$screenshot"
velkar_log "screenshot of the window after \"Sys Info...\": $screenshot"
"$WINE64" "$driver" --close
wait "$program" || true
