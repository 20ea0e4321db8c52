#!/usr/bin/env bash
# Makes the README's screenshot: the real diagnosis window after "Sys Info...", in a fresh prefix whose
# registry holds a few .NET values and where two of the three product folders exist.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_build x86_64 VelkarDiag e2e_tests
out="${1:-$VELKAR_ROOT/docs/diagnosis-window.png}"
unset DISPLAY  # always a virtual display of its own, for a clean picture
velkar_fresh_session shot

users="$WINEPREFIX/drive_c/users"
mkdir -p "$users/Public/Documents/Tolvek/TolvekVørk" "$users/${USER:-$(id -un)}/AppData/Roaming/Tolvek/TolvekVørk"
ndp='HKLM\SOFTWARE\Microsoft\NET Framework Setup\NDP'
reg() { "$WINE64" reg add "$@" /f /reg:32 </dev/null >/dev/null 2>&1; }
reg "$ndp\\v2.0.50727" /v Version /t REG_SZ /d 2.0.50727.4927
reg "$ndp\\v3.0" /v Version /t REG_SZ /d 3.0.30729.4926
reg "$ndp\\v3.5" /v Version /t REG_SZ /d 3.5.30729.4926
reg "$ndp\\v4\\Full" /v Release /t REG_DWORD /d 460805
reg 'HKLM\SOFTWARE\Microsoft\Updates\Microsoft .NET Framework 4 Client Profile\KB2468871' /v ThisVersionInstalled /t REG_SZ /d Y

"$WINE64" "$VELKAR_ROOT/build/x86_64/VelkarDiag.exe" &
program=$!
"$WINE64" "$VELKAR_ROOT/build/x86_64/e2e_tests.exe" --demo
sleep 2
mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root "$out"
"$WINE64" "$VELKAR_ROOT/build/x86_64/e2e_tests.exe" --close
wait "$program" || true
velkar_log "screenshot: $out"
