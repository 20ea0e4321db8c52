#!/usr/bin/env bash
# ./scripts/verify-release.sh FILE...: checks that each released VelkarDiag.exe, or the exe in a release zip, is
# without its signature the program that this checkout's commit builds. A signature holds a time and a random
# part, so a signed release cannot be rebuilt byte for byte, but the program under it can: this script clones
# the commit into a temporary folder, releases it there unsigned and compares. An unsigned file is compared as
# it is. Run it in a checkout of the release's commit; uncommitted changes are left out.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# payload FILE OUT: FILE's exe (from a zip, its entry VelkarDiag.exe) without its signature, written to OUT.
payload() {
    local file=$1 out=$2 exe=$1
    if [[ $file == *.zip ]]; then
        exe=$out.in
        unzip -p "$file" VelkarDiag.exe >"$exe" 2>/dev/null || return 1
    fi
    # Entry 4 of the PE data directory locates the signature; it is zero in an unsigned file.
    local headers
    headers=$(i686-w64-mingw32-objdump -p "$exe" 2>/dev/null) || return 1
    if grep -q '^Entry 4 00000000 00000000 Security Directory' <<<"$headers"; then
        cp "$exe" "$out"
    else
        osslsigncode remove-signature -in "$exe" -out "$out" >"$out.log" 2>&1
    fi
}

main() {
    if [ $# -eq 0 ]; then
        velkar_log "usage: $0 VelkarDiag.exe|VelkarDiag-<version>-win32.zip..."
        return 2
    fi
    local files=() file
    for file in "$@"; do
        [ -f "$file" ] || { velkar_log "no such file: $file"; return 2; }
        files+=("$(realpath "$file")")
    done
    velkar_install_packages
    velkar_trust_checkout
    local commit
    commit=$(git -C "$VELKAR_ROOT" rev-parse HEAD)
    [ -z "$(git -C "$VELKAR_ROOT" status --porcelain)" ] ||
        velkar_log "note: this checkout has uncommitted changes; they are not part of commit $commit and left out"

    VERIFY_WORK=$(mktemp -d /tmp/velkar-verify.XXXXXX)
    trap 'rm -rf "$VERIFY_WORK"' EXIT
    local work=$VERIFY_WORK
    velkar_log "building commit $commit unsigned in $work/src"
    git clone -q "$VELKAR_ROOT" "$work/src"
    git -C "$work/src" checkout -q --detach "$commit"
    env -u VELKAR_SIGN_PKCS12 -u VELKAR_SIGN_PASSWORD -u VELKAR_SIGN_TIMESTAMP_URL "$work/src/scripts/release.sh"
    local built="$work/src/dist/VelkarDiag.exe"

    local status=0 index=0 difference
    for file in "${files[@]}"; do
        index=$((index + 1))
        if ! payload "$file" "$work/payload$index.exe"; then
            velkar_log "FAILED $file: holds no PE program whose signature could be removed"
            status=1
        elif difference=$(cmp "$work/payload$index.exe" "$built" 2>&1); then
            velkar_log "OK $file: without its signature, the program of commit $commit"
        else
            velkar_log "FAILED $file: without its signature, not the program of commit $commit" \
                       "(${difference##* differ: })"
            status=1
        fi
    done
    return "$status"
}

main "$@"
