#!/usr/bin/env bash
# The release, built by scripts/release.sh in two clones of this commit (different folders, clocks, time zones
# and umasks), must come out byte for byte the same, and must hold what a technician is promised: a stripped,
# static 32-bit GUI exe whose version resource carries the version in the zip's name, and a CR LF README.
# Uncommitted changes of this tree are laid over both clones, so that work in progress is checked too.
# VELKAR_RELEASE_KEEP, when set, is a new folder where the first clone is made and kept, for the signing check.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

fail() {
    velkar_log "release check FAILED: $*"
    exit 1
}

# clone_tree DEST: a clone at this tree's HEAD with the tree's uncommitted and untracked files laid over it.
clone_tree() {
    local dest=$1
    git clone -q "$VELKAR_ROOT" "$dest"
    [ "$(git -C "$dest" rev-parse HEAD)" = "$(git -C "$VELKAR_ROOT" rev-parse HEAD)" ] ||
        fail "the clone in $dest is not at this tree's HEAD"
    (cd "$VELKAR_ROOT" && git ls-files -z -d) | (cd "$dest" && xargs -0 -r rm -f --)
    (cd "$VELKAR_ROOT" && git ls-files -z -c -o --exclude-standard | tar --null --ignore-failed-read -T - -cf -) |
        tar -xf - -C "$dest"
}

# build_release DEST TZ UMASK: a fresh clone in DEST, released with that time zone and umask.
build_release() {
    local dest=$1 zone=$2 mask=$3
    velkar_log "release in $dest (TZ=$zone, umask $mask)"
    # Warnings are errors here, as in every build of the test run.
    (umask "$mask" && clone_tree "$dest" &&
        TZ=$zone VELKAR_WERROR=ON env -u SOURCE_DATE_EPOCH -u VELKAR_SIGN_PKCS12 -u VELKAR_SIGN_PASSWORD \
        -u VELKAR_SIGN_TIMESTAMP_URL "$dest/scripts/release.sh")
}

check_same() {
    local a=$1 b=$2
    for file in SHA256SUMS VelkarDiag.exe "$(basename "$(ls "$a"/dist/VelkarDiag-*-win32.zip)")"; do
        cmp -s "$a/dist/$file" "$b/dist/$file" || fail "dist/$file differs between $a and $b"
    done
    (cd "$a/dist" && sha256sum -c --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS does not pass"
    [ "$(wc -l <"$a/dist/SHA256SUMS")" -eq 2 ] || fail "SHA256SUMS should list the zip and the exe"
}

# The zip: its name from the CMake project's version; two entries in order, plain deflate or stored, no extra
# fields or data descriptors, dated at the commit (DOS time has even seconds); the exe as built; README CR LF.
check_zip() {
    local root=$1 zip=$2 version=$3
    [ -f "$zip" ] || fail "dist holds no $(basename "$zip"): $(ls "$root/dist")"
    local entries="VelkarDiag.exe README.txt velkar-report.schema.json velkar-ini.schema.json"
    local count=4
    [ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "$entries " ] || fail "zip entries: $(unzip -Z1 "$zip")"
    local details
    details=$(zipinfo -v "$zip")
    [ "$(grep -c 'compression method: *\(deflated\|stored\)$' <<<"$details")" -eq $count ] || fail "compression methods"
    [ "$(grep -c 'length of extra field: *0 bytes$' <<<"$details")" -eq $count ] || fail "zip entries have extra fields"
    [ "$(grep -c 'extended local header: *no$' <<<"$details")" -eq $count ] || fail "zip entries have data descriptors"

    local epoch expected
    epoch=$(git -C "$root" log -1 --format=%ct)
    expected=$(TZ=UTC date -d "@$((epoch + epoch % 2))" '+%Y%m%d.%H%M%S')
    [ "$(zipinfo -T "$zip" | grep -c " $expected ")" -eq $count ] || fail "zip entries not dated $expected: $(zipinfo -T "$zip")"

    unzip -p "$zip" VelkarDiag.exe | cmp -s - "$root/dist/VelkarDiag.exe" || fail "the zip's exe is not dist's"
    cmp -s "$root/dist/VelkarDiag.exe" "$root/build/i686/VelkarDiag.exe" || fail "dist's exe is not the build's"
    local readme
    readme=$(mktemp)
    unzip -p "$zip" README.txt >"$readme"
    local bare_lf
    bare_lf=$(grep -c -v $'\r$' "$readme" || true)
    [ "$bare_lf" -eq 0 ] && [ "$(tail -c 1 "$readme" | od -An -c | tr -d ' ')" = '\n' ] ||
        fail "README.txt has $bare_lf lines without CR LF"
    rm -f "$readme"
    for schema in velkar-report.schema.json velkar-ini.schema.json; do
        unzip -p "$zip" "$schema" | cmp -s - "$root/docs/$schema" || fail "the zip's $schema is not docs/$schema"
    done
}

# The exe: PE32 for i386, GUI subsystem, no link time, stripped, linked statically (no MinGW runtime DLLs), no
# build folder inside, and a version resource with the zip's version, the maker and the copyright line.
check_exe() {
    local root=$1 exe=$2 version=$3
    local headers
    headers=$(TZ=UTC i686-w64-mingw32-objdump -f -p "$exe")
    grep -q '^architecture: i386,' <<<"$headers" || fail "exe is not for i386"
    grep -q $'^Magic\t\t\t010b\t(PE32)$' <<<"$headers" || fail "exe is not PE32"
    grep -q $'^Subsystem\t\t00000002\t(Windows GUI)$' <<<"$headers" || fail "exe is not a GUI program"
    grep -q $'^Time/Date\t\tThu Jan  1 00:00:00 1970$' <<<"$headers" || fail "exe has a link time: $(grep Time/Date <<<"$headers")"
    grep -q $'^\tsymbols stripped$' <<<"$headers" || fail "exe is not stripped"
    ! grep -qi 'DLL Name: lib' <<<"$headers" || fail "exe imports a MinGW runtime DLL: $(grep 'DLL Name' <<<"$headers")"
    ! grep -q -a -F "$root" "$exe" || fail "exe holds the build folder $root"

    local resources major minor patch
    resources=$(i686-w64-mingw32-windres -O rc -i "$exe")
    IFS=. read -r major minor patch <<<"$version"
    for line in " FILEVERSION $major, $minor, $patch, 0" " PRODUCTVERSION $major, $minor, $patch, 0" \
                "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
                "VALUE \"ProductName\", \"Velkar Vork System Diagnosis\"" \
                "VALUE \"FileDescription\", \"Velkar Vork System Diagnosis\"" \
                "VALUE \"CompanyName\", \"Velkar\"" "VALUE \"LegalCopyright\", L\"Copyright \\251 2026 Velkar\"" \
                "VALUE \"OriginalFilename\", \"VelkarDiag.exe\""; do
        grep -q -F "$line" <<<"$resources" || fail "version resource lacks: $line"
    done
}

main() {
    velkar_install_packages
    velkar_trust_checkout
    RELEASE_WORK=$(mktemp -d /tmp/velkar-release.XXXXXX)
    trap 'rm -rf "$RELEASE_WORK"' EXIT
    local work=$RELEASE_WORK
    local a=${VELKAR_RELEASE_KEEP:-$work/a/VelkarDiag} b="$work/second/clone/at/a/longer/path/src"
    build_release "$a" UTC 022
    build_release "$b" XYZ-13 002

    local version
    version=$(sed -n 's/^project(VelkarDiag VERSION \([0-9.]*\) .*/\1/p' "$VELKAR_ROOT/CMakeLists.txt")
    [ -n "$version" ] || fail "no version in the project() call of CMakeLists.txt"
    check_same "$a" "$b"
    check_zip "$a" "$a/dist/VelkarDiag-$version-win32.zip" "$version"
    check_exe "$a" "$a/dist/VelkarDiag.exe" "$version"
    velkar_log "release $version: two clones give the same bytes; exe and zip as promised"
}

main "$@"
