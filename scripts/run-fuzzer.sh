#!/usr/bin/env bash
# run-fuzzer.sh FUZZER CORPUS_DIR SECONDS: replays the kept corpus (regression inputs), then fuzzes for a
# bounded time in a scratch corpus so the run never writes into the source tree.
set -euo pipefail
fuzzer=$1
corpus=$2
seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -d "$corpus" ] && [ -n "$(ls -A "$corpus" 2>/dev/null)" ]; then
    "$fuzzer" -runs=0 "$corpus"
fi
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" ${corpus:+$( [ -d "$corpus" ] && echo "$corpus")} 2>&1 | tail -n 15
