#!/usr/bin/env bash
# Installs what is missing, builds both Windows architectures and the native core, and runs every test:
# the 32-bit release built twice from two clones and compared, then signed with a throwaway key, the pure core
# natively (sanitizers, fuzzers), then the x86_64 build under 64-bit Wine in a fresh prefix.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

velkar_install_packages
velkar_log "release: built from two clones, compared and inspected"
RELEASED=$(mktemp -d /tmp/velkar-released.XXXXXX)
trap 'rm -rf "$RELEASED"' EXIT
VELKAR_RELEASE_KEEP="$RELEASED/clone" "$VELKAR_ROOT/tests/release/check_release.sh"
velkar_log "signed release: a throwaway key, verified and compared with the unsigned release; mistakes refused"
"$VELKAR_ROOT/tests/release/check_signing.sh" "$RELEASED/clone"
rm -rf "$RELEASED"
velkar_build native
velkar_build x86_64

velkar_log "native core tests and fuzzers"
ctest --preset native

velkar_fresh_session test
velkar_log "Windows tests under Wine (prefix $WINEPREFIX, display $DISPLAY)"
ctest --preset x86_64
