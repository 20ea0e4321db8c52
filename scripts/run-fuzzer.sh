#!/usr/bin/env bash
# run-fuzzer.sh FUZZER CORPUS_DIR SECONDS ARTIFACT_DIR: replays the kept corpus (seeds and regression inputs),
# then fuzzes for a bounded time in a scratch corpus so the run never writes into the source tree. A crashing
# input is kept in ARTIFACT_DIR: copy it into CORPUS_DIR to keep it as a regression case.
set -euo pipefail
fuzzer=$1
corpus=$2
seconds=$3
artifacts=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
corpora=("$scratch")
if [ -d "$corpus" ] && [ -n "$(ls -A "$corpus" 2>/dev/null)" ]; then
    "$fuzzer" -runs=0 "$corpus"
    corpora+=("$corpus")
fi
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" "${corpora[@]}" \
    >"$scratch.log" 2>&1 || status=$?
tail -n 15 "$scratch.log"
rm -f "$scratch.log"
if [ "$status" -ne 0 ]; then
    echo "fuzzer failed; crashing inputs kept in $artifacts:" >&2
    ls -1 "$artifacts" >&2
fi
exit "$status"
