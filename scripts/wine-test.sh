#!/usr/bin/env bash
# Runs one Windows test program, or some of the x86_64 build's ctest tests, under 64-bit Wine in a fresh session:
# an Xvfb display and a new prefix of its own (a copy of the clean prefix kept under build/wine-template), both
# removed when it ends, as scripts/test.sh makes them. Builds the x86_64 targets it needs first.
#   scripts/wine-test.sh PROGRAM [ARGUMENT...]   build/x86_64/PROGRAM.exe, run in that folder, for example
#       scripts/wine-test.sh win_tests --gtest_filter='DiagnosisWindow.*'
#       scripts/wine-test.sh e2e_tests --gtest_filter='CommandLineEndToEnd.*:-*Json*'
#   scripts/wine-test.sh -R REGEX [CTEST-ARGUMENT...]   ctest --preset x86_64 with those arguments, for example
#       scripts/wine-test.sh -R '^e2e_tests$'
#       GTEST_FILTER='DiagnosisWindow.*' scripts/wine-test.sh -R '^win_tests$'
#       scripts/wine-test.sh -R '^json_documents$'   (runs e2e_tests first, which keeps the documents it checks)
# Any first argument that starts with "-" is taken for ctest's. The exit code is the program's or ctest's.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [ $# -eq 0 ]; then
    sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2
    exit 2
fi
build="$VELKAR_ROOT/build/x86_64"

# The targets that the chosen ctest tests run: each test's program, and the programs of the tests that set up
# the fixtures it requires (json_documents needs e2e_tests), named as ctest lists them.
ctest_targets() {
    ctest --test-dir "$build" --show-only=json-v1 "$@" | python3 -c '
import json, os, sys
tests = json.load(sys.stdin)["tests"]
def exes(test):
    return [os.path.basename(word)[:-4] for word in test.get("command", []) if word.endswith(".exe")]
print("\n".join(sorted({name for test in tests for name in exes(test)})))'
}

unset DISPLAY  # a display of its own, as every test run has

if [[ $1 == -* ]]; then
    [ -f "$build/CMakeCache.txt" ] || (cd "$VELKAR_ROOT" && cmake --preset x86_64 >/dev/null)
    mapfile -t targets < <(ctest_targets "$@")
    if [ ${#targets[@]} -eq 0 ]; then
        velkar_log "no ctest test of the x86_64 build matches: $*"
        ctest --test-dir "$build" -N
        exit 2
    fi
    velkar_build x86_64 "${targets[@]}"
    velkar_fresh_session one
    velkar_log "ctest $* (prefix $WINEPREFIX, display $DISPLAY)"
    status=0
    (cd "$VELKAR_ROOT" && ctest --preset x86_64 "$@") || status=$?
    exit "$status"
fi

program=$(basename "${1%.exe}")  # win_tests, win_tests.exe and build/x86_64/win_tests.exe alike
shift
if ! velkar_build x86_64 "$program"; then
    velkar_log "could not build $program: the test programs of the x86_64 build are win_tests, e2e_tests," \
               "core_tests and velkar_bench"
    exit 2
fi
velkar_fresh_session one
velkar_log "$program.exe $* (prefix $WINEPREFIX, display $DISPLAY)"
status=0
(cd "$build" && "$WINE64" "./$program.exe" "$@" </dev/null) || status=$?
exit "$status"
