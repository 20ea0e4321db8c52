#!/usr/bin/env bash
# Builds and runs the benchmarks under 64-bit Wine in a fresh prefix and prints their table: start-up, report
# build and INI dump against the platform's floors, the .exe sizes and peak working sets.
#   scripts/bench.sh [--runs N]      (default 7 runs; medians)
#   scripts/bench.sh --smoke         (one run of each at the smallest size)
#   scripts/bench.sh --max-entries 10000   (leave out the 100,000-entry dumps, which take minutes)
# Figures only: nothing here fails on a time.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_build i686 VelkarDiag >/dev/null
velkar_build x86_64 VelkarDiag floor_window floor_controls velkar_bench >/dev/null
i686_exe="$VELKAR_ROOT/build/i686/VelkarDiag.exe"

velkar_fresh_session bench

# The .NET section then finds versions, a release number and one update instead of 20 missing values.
velkar_seed_dotnet

echo "Machine: $(uname -srm), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')),"\
     "$(free -g | awk '/Mem:/ {print $2}') GB, $("$WINE64" --version 2>/dev/null), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
# Progress goes to standard error, the table to standard output, row by row.
"$WINE64" "$VELKAR_ROOT/build/x86_64/velkar_bench.exe" --i686-size "$(stat -c %s "$i686_exe")" "$@" </dev/null
