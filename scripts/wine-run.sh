#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine for ctest. Its output goes through a file: Wine services that the
# program may start inherit its standard handles, and would otherwise hold ctest's pipe open after it ends.
log=$(mktemp)
/usr/lib/wine/wine64 "$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
exit $status
