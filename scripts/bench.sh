#!/usr/bin/env bash
# Builds and runs the benchmarks under 64-bit Wine in a fresh prefix: start-up, report, command line and INI dump
# against their floors, the .exe sizes and peak working sets. Prints the table and writes it, with the machine,
# the date and the runs, to docs/benchmarks.md (not for --smoke).
#   scripts/bench.sh [--runs N]      (default 7 runs; medians)
#   scripts/bench.sh --smoke         (one run of each at the smallest size; no i686 build, its size not measured)
#   scripts/bench.sh --max-entries 10000   (leave out the 100,000-entry dumps, which take minutes)
# Figures only: nothing here fails on a time. It fails when a row could not be measured.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

smoke=0
case " $* " in *" --smoke "*) smoke=1 ;; esac

velkar_install_packages
# The i686 release is built only to measure its size: a smoke run leaves that row out.
size_args=()
if [ "$smoke" -eq 0 ]; then
    velkar_build i686 VelkarDiag >/dev/null
    size_args=(--i686-size "$(stat -c %s "$VELKAR_ROOT/build/i686/VelkarDiag.exe")")
fi
velkar_build x86_64 velkar_bench >/dev/null

velkar_fresh_session bench

# The .NET section then finds versions, a release number and one update instead of 20 missing values.
velkar_seed_dotnet

machine="$(uname -srm), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')),"
machine+=" $(free -g | awk '/Mem:/ {print $2}') GB, $("$WINE64" --version 2>/dev/null)"
machine+=", load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
date=$(date -u '+%Y-%m-%d %H:%M UTC')
velkar_trust_checkout
commit=$(git -C "$VELKAR_ROOT" describe --always --dirty 2>/dev/null || echo unknown)  # before the file is rewritten
table="$VELKAR_WORK/table.md"  # removed with the session

# Progress goes to standard error, the table to standard output, row by row.
"$WINE64" "$VELKAR_ROOT/build/x86_64/velkar_bench.exe" "${size_args[@]}" "$@" </dev/null | tee "$table"

[ "$smoke" -eq 0 ] || exit 0
{
    echo "# Benchmarks"
    echo
    echo "Written by \`scripts/bench.sh $*\`; do not edit by hand. How to read it: docs/developing.md, Benchmarks."
    echo
    echo "- Machine: $machine"
    echo "- Date: $date"
    echo "- Commit: $commit"
    echo
    cat "$table"
} >"$VELKAR_ROOT/docs/benchmarks.md"
velkar_log "table written to docs/benchmarks.md"
