#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine for ctest. Its output goes through a file: Wine services that the
# program may start inherit its standard handles, and would otherwise hold ctest's pipe open after it ends. The
# file is made in the session's folder, beside the prefix, which goes with the session even if this script is
# killed (a ctest time-out).
folder=/tmp
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && folder=$(dirname "$WINEPREFIX")
log=$(mktemp "$folder/wine-run.XXXXXX")
/usr/lib/wine/wine64 "$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
exit $status
