#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit release and writes dist/: VelkarDiag-<version>-win32.zip
# (VelkarDiag.exe, README.txt and the JSON schemas), the same VelkarDiag.exe alone, and SHA256SUMS over both.
#
# Two runs on the same commit give the same bytes, whatever the folder, the clock, the time zone, the umask or
# the user: the compiler and linker leave no paths or link time in the exe (CMakeLists.txt, cmake/windows.cmake),
# and the zip's entries have a fixed order, fixed modes, the commit's time and no extra fields.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The schemas of the JSON documents, beside README.txt in the zip.
RELEASE_SCHEMAS="velkar-report.schema.json velkar-ini.schema.json"

# The entries' time: SOURCE_DATE_EPOCH when set, else the commit's time, which every clone of it agrees on.
release_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
        return 0
    fi
    local epoch
    if ! epoch=$(git -C "$VELKAR_ROOT" log -1 --format=%ct 2>/dev/null) || [ -z "$epoch" ]; then
        velkar_log "no git commit to date the release by: set SOURCE_DATE_EPOCH (seconds since 1970)"
        return 1
    fi
    echo "$epoch"
}

# The version of the CMake project, as configured into the build.
release_version() {
    sed -n 's/^#define VELKAR_VERSION "\(.*\)"$/\1/p' "$VELKAR_ROOT/build/i686/generated/velkar_version.h"
}

# release_zip STAGE ZIP EPOCH: the staged files into ZIP, in this order. Info-ZIP with -X writes no extra
# fields (no access or change times, no owner), -D no folder entries; the DOS time is local time, hence UTC.
# CMake's zip writer (cmake -E tar --format=zip --mtime) is no use here: it stores each file's access and
# change times and its owner's ids in extra fields, so two clones never give the same zip.
release_zip() {
    local stage=$1 zip=$2 epoch=$3
    chmod 0755 "$stage/VelkarDiag.exe"
    chmod 0644 "$stage/README.txt" "$stage"/*.schema.json
    touch -d "@$epoch" "$stage/VelkarDiag.exe" "$stage/README.txt" "$stage"/*.schema.json
    (cd "$stage" && env -u ZIP -u ZIPOPT TZ=UTC zip -X -D -q "$zip" VelkarDiag.exe README.txt $RELEASE_SCHEMAS)
}

main() {
    velkar_install_packages
    local epoch
    epoch=$(release_epoch)
    velkar_build i686 VelkarDiag
    local version
    version=$(release_version)
    [ -n "$version" ] || { velkar_log "no VELKAR_VERSION in the i686 build's velkar_version.h"; return 1; }
    local name="VelkarDiag-$version-win32.zip"

    RELEASE_STAGE=$(mktemp -d)
    trap 'rm -rf "$RELEASE_STAGE"' EXIT
    local stage=$RELEASE_STAGE
    cp "$VELKAR_ROOT/build/i686/VelkarDiag.exe" "$stage/VelkarDiag.exe"
    # CR LF for Notepad on older Windows, whatever line ends the checkout has.
    sed 's/\r*$/\r/' "$VELKAR_ROOT/docs/README.txt" >"$stage/README.txt"
    # The JSON documents' schemas, as they are in docs/.
    for schema in $RELEASE_SCHEMAS; do cp "$VELKAR_ROOT/docs/$schema" "$stage/$schema"; done
    release_zip "$stage" "$stage/$name" "$epoch"

    local dist="$VELKAR_ROOT/dist"
    mkdir -p "$dist"
    rm -f "$dist"/VelkarDiag-*-win32.zip "$dist/VelkarDiag.exe" "$dist/SHA256SUMS"
    cp "$stage/$name" "$stage/VelkarDiag.exe" "$dist/"
    (cd "$dist" && sha256sum "$name" VelkarDiag.exe >SHA256SUMS)
    velkar_log "release $version, dated $(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S UTC'):"
    (cd "$dist" && cat SHA256SUMS) >&2
}

main "$@"
