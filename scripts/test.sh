#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, fastest first so that a broken build fails in seconds:
# the module graph and format checks, the native build (pure core under ASan/UBSan, fuzzers), then the x86_64
# build under 64-bit Wine in a fresh prefix, then the 32-bit release built twice from two clones and compared,
# then signed with a throwaway key. Every build here treats warnings as errors (VELKAR_WERROR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$VELKAR_ROOT"  # the presets are looked up in the current folder

velkar_install_packages
velkar_trust_checkout  # the format check and the release checks read this checkout with git
# Warnings are errors in every build made here, the release check's included.
export VELKAR_WERROR=ON

# The checks that need no build first: the module graph and the code's layout fail in seconds.
velkar_log "native: module graph and format"
cmake --preset native -DVELKAR_WERROR=ON >/dev/null
ctest --preset native -R '^(modules|modules_planted|format)$'

velkar_log "native: core tests and fuzzers"
velkar_build native
ctest --preset native -E '^(modules|modules_planted|format)$'

velkar_build x86_64
(
    velkar_fresh_session test
    velkar_log "Windows tests under Wine (prefix $WINEPREFIX, display $DISPLAY)"
    ctest --preset x86_64
)

velkar_log "release: built from two clones, compared and inspected"
RELEASED=$(mktemp -d /tmp/velkar-released.XXXXXX)
trap 'rm -rf "$RELEASED"' EXIT
VELKAR_RELEASE_KEEP="$RELEASED/clone" "$VELKAR_ROOT/tests/release/check_release.sh"
velkar_log "signed release: a throwaway key, verified and compared with the unsigned release; mistakes refused"
"$VELKAR_ROOT/tests/release/check_signing.sh" "$RELEASED/clone"
rm -rf "$RELEASED"
