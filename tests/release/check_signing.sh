#!/usr/bin/env bash
# tests/release/check_signing.sh [CLONE]: the signed release. CLONE is a clone that the release check left,
# released unsigned and built; without it, the release check is run first to make one. A throwaway certificate
# authority and code-signing certificates are made here with openssl; no key is kept.
#
# Signed with a good key, the release verifies against that authority (SHA-256, no time stamp), SHA256SUMS
# matches, the zip holds the signed exe, and without its signature the exe is the unsigned release's, for
# osslsigncode and for scripts/verify-release.sh, whose own build of the commit is the one build this check adds.
# Each mistake in the table fails with a clear message and leaves dist/ as it was. Empty key variables, as a
# fork's pipeline gives them, release the unsigned release again, to the byte. The password is never printed,
# not even by bash -x.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
unset VELKAR_SIGN_PKCS12 VELKAR_SIGN_PASSWORD VELKAR_SIGN_TIMESTAMP_URL

fail() {
    velkar_log "signing check FAILED: $*"
    exit 1
}

# Quotes, a dollar sign, spaces and a leading dash: it must reach openssl and osslsigncode as it is.
PASSWORD='-a "throwaway" pa$$word '

# make_pki DIR: a certificate authority and, issued by it for "Velkar" with the dates and extended key usage of
# each row, PKCS#12 files (certificate, key and the authority) with PASSWORD. msCodeCom is "Microsoft
# Commercial Code Signing", which is not code signing.
make_pki() {
    local dir=$1
    mkdir -p "$dir"
    (
        cd "$dir"
        openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Velkar Test CA" \
            -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
        : >index.txt
        printf '%s\n' '[ca]' 'default_ca=test' '[test]' 'database=index.txt' 'new_certs_dir=.' 'serial=serial' \
            'default_md=sha256' 'policy=any' 'unique_subject=no' '[any]' 'organizationName=optional' \
            'commonName=supplied' >ca.cnf
        local name from until usage
        while read -r name from until usage; do
            openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "/O=Velkar/CN=Velkar" \
                2>/dev/null
            printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
                "$usage" >"$name.ext"
            openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -rand_serial -notext -in "$name.csr" \
                -startdate "$(date -u -d "$from" +%Y%m%d%H%M%SZ)" -enddate "$(date -u -d "$until" +%Y%m%d%H%M%SZ)" \
                -extfile "$name.ext" -out "$name.pem" 2>/dev/null
            PASSWORD=$PASSWORD openssl pkcs12 -export -inkey "$name.key" -in "$name.pem" -certfile ca.pem \
                -passout env:PASSWORD -out "$name.p12"
        done <<'EOF'
good       now     +1day   codeSigning
expired    -3days  -2days  codeSigning
future     +1day   +2days  codeSigning
server     now     +1day   serverAuth
commercial now     +1day   msCodeCom
EOF
    )
}

# release CLONE LOG [PKCS12 PASSWORD [URL]]: scripts/release.sh of CLONE under bash -x, signing with that key when
# given; the password goes through the environment only, as a release pipeline gives it. No proxy of this
# machine is passed on; without a URL, every proxy is one where nothing listens, so that any attempt to connect
# fails.
release() {
    local clone=$1 log=$2
    (
        unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY
        [ $# -lt 3 ] || export VELKAR_SIGN_PKCS12=$3 VELKAR_SIGN_PASSWORD=$4
        if [ $# -ge 5 ]; then
            export VELKAR_SIGN_TIMESTAMP_URL=$5
        else
            export http_proxy=http://127.0.0.1:9/ https_proxy=http://127.0.0.1:9/ all_proxy=http://127.0.0.1:9/
        fi
        bash -x "$clone/scripts/release.sh" >"$log" 2>&1
    )
}

# flip_byte FILE OFFSET: the byte at OFFSET inverted.
flip_byte() {
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    printf "\\$(printf '%03o' $((byte ^ 0xFF)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

dist_state() {
    (cd "$1/dist" && ls -la --time-style=full-iso . && sha256sum -- *)
}

check_signed() {
    local clone=$1 pki=$2 unsigned=$3 work=$4
    local dist="$clone/dist"
    release "$clone" "$work/signed.log" "$pki/good.p12" "$PASSWORD" ||
        fail "signed release: $(tail -20 "$work/signed.log")"
    ! grep -q -F -- "$PASSWORD" "$work/signed.log" || fail "the release's output shows the password"
    osslsigncode verify -CAfile "$pki/ca.pem" -in "$dist/VelkarDiag.exe" >"$work/verify.log" 2>&1 ||
        fail "osslsigncode verify against the test authority: $(cat "$work/verify.log")"
    grep -q -E '^Message digest algorithm +: SHA256 *$' "$work/verify.log" ||
        fail "the signature's digest is not SHA-256: $(grep 'Message digest algorithm' "$work/verify.log")"
    grep -q -x 'Timestamp is not available' "$work/verify.log" ||
        fail "the signature has a time stamp, though no server was given: $(cat "$work/verify.log")"
    (cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS does not pass"
    local listed
    listed=$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS")
    [ "$listed" = "$(cd "$dist" && ls VelkarDiag-*-win32.zip)"$'\n'VelkarDiag.exe ] ||
        fail "SHA256SUMS does not list just the zip and the exe: $(cat "$dist/SHA256SUMS")"
    unzip -p "$dist"/VelkarDiag-*-win32.zip VelkarDiag.exe | cmp -s - "$dist/VelkarDiag.exe" ||
        fail "the zip's exe is not the signed one"
    osslsigncode remove-signature -in "$dist/VelkarDiag.exe" -out "$work/removed.exe" >/dev/null 2>&1 ||
        fail "osslsigncode remove-signature failed"
    cmp "$work/removed.exe" "$unsigned/VelkarDiag.exe" ||
        fail "without its signature, the exe is not the unsigned release's"
}

# verify-release.sh in one run (one build): the signed exe, the signed zip and the unsigned release pass, and an
# exe changed in one byte is named as failing.
check_verify_release() {
    local clone=$1 unsigned=$2 work=$3
    local dist="$clone/dist"
    cp "$unsigned/VelkarDiag.exe" "$work/changed.exe"
    flip_byte "$work/changed.exe" 4096
    local zip
    zip=$(ls "$dist"/VelkarDiag-*-win32.zip)
    if "$clone/scripts/verify-release.sh" "$dist/VelkarDiag.exe" "$zip" "$unsigned/VelkarDiag.exe" \
        "$work/changed.exe" >"$work/verify-release.log" 2>&1; then
        fail "verify-release.sh passed a changed exe: $(cat "$work/verify-release.log")"
    fi
    local file
    for file in "$dist/VelkarDiag.exe" "$zip" "$unsigned/VelkarDiag.exe"; do
        grep -q -F "[velkar] OK $file: " "$work/verify-release.log" ||
            fail "verify-release.sh does not pass $file: $(grep -F '[velkar]' "$work/verify-release.log")"
    done
    grep -q -F "[velkar] FAILED $work/changed.exe: " "$work/verify-release.log" ||
        fail "verify-release.sh does not name the changed exe: $(grep -F '[velkar]' "$work/verify-release.log")"
}

# name | PKCS#12 file (none: set empty) | password (printf %b) | time-stamp server | what the message says.
# Nothing listens on the discard port of this machine, so the server's case contacts nothing.
ERROR_CASES=(
    "wrong password|good.p12|not the password||wrong VELKAR_SIGN_PASSWORD"
    "missing file|missing.p12|$PASSWORD||names no readable file"
    "password without a key file||$PASSWORD||VELKAR_SIGN_PKCS12 names no PKCS#12 file"
    "password ending in a line end|good.p12|$PASSWORD\\n||ends in a line end"
    "expired certificate|expired.p12|$PASSWORD||expired"
    "certificate not valid yet|future.p12|$PASSWORD||is not valid before"
    "not for code signing|server.p12|$PASSWORD||is not for code signing"
    "Microsoft commercial code signing only|commercial.p12|$PASSWORD||is not for code signing"
    "time-stamp server down|good.p12|$PASSWORD|http://127.0.0.1:9/|failed (time-stamp server http://127.0.0.1:9/)"
)

check_errors() {
    local clone=$1 pki=$2 work=$3
    local name p12 password url message before said
    for row in "${ERROR_CASES[@]}"; do
        IFS='|' read -r name p12 password url message <<<"$row"
        printf -v password '%b' "$password"
        before=$(dist_state "$clone")
        local args=("$clone" "$work/error.log" "${p12:+$pki/$p12}" "$password")
        [ -z "$url" ] || args+=("$url")
        if release "${args[@]}"; then
            fail "$name: the release succeeded"
        fi
        said=$(grep -F "[velkar] signing: " "$work/error.log" || true)
        grep -q -F -- "$message" <<<"$said" || fail "$name: no message with \"$message\": $(tail -20 "$work/error.log")"
        # Up to its first line end: grep takes each line of a pattern as a pattern of its own.
        ! grep -q -F -- "${password%%$'\n'*}" "$work/error.log" || fail "$name: the output shows the password"
        [ "$(dist_state "$clone")" = "$before" ] || fail "$name: dist/ changed"
        velkar_log "signing, $name: $(grep -F -- "$message" <<<"$said" | head -1 | sed 's/^\[velkar\] //')"
    done
}

# check_unsigned_again CLONE UNSIGNED WORK EPOCH: both key variables empty, a time-stamp server named: the
# unsigned release, the same bytes as before when dated alike, with a note for each; it replaces the signed one
# and takes an older version's zip away.
check_unsigned_again() {
    local clone=$1 unsigned=$2 work=$3 epoch=$4
    local dist="$clone/dist"
    touch "$dist/VelkarDiag-0.0.1-win32.zip"
    (export SOURCE_DATE_EPOCH=$epoch && release "$clone" "$work/empty.log" "" "" http://127.0.0.1:9/) ||
        fail "release with empty key variables: $(tail -20 "$work/empty.log")"
    local note
    for note in "VELKAR_SIGN_PKCS12 and VELKAR_SIGN_PASSWORD are empty; the release is unsigned" \
                "VELKAR_SIGN_TIMESTAMP_URL is ignored without a key"; do
        grep -q -x -F "[velkar] signing: note: $note" "$work/empty.log" ||
            fail "release with empty key variables: no note \"$note\": $(grep -F '[velkar]' "$work/empty.log")"
    done
    diff -r "$unsigned" "$dist" >"$work/empty.diff" 2>&1 ||
        fail "with empty key variables, dist/ is not the unsigned release: $(cat "$work/empty.diff")"
}

main() {
    SIGNING_WORK=$(mktemp -d /tmp/velkar-signing.XXXXXX)
    trap 'rm -rf "$SIGNING_WORK"' EXIT
    local work=$SIGNING_WORK clone=${1:-}
    if [ -z "$clone" ]; then
        clone="$work/clone"
        VELKAR_RELEASE_KEEP=$clone "$(dirname "$0")/check_release.sh"
    fi
    [ -f "$clone/build/i686/VelkarDiag.exe" ] && [ -f "$clone/dist/VelkarDiag.exe" ] ||
        fail "$clone holds no release"
    # verify-release.sh builds the commit: the work in progress that the release check laid over the clone
    # becomes one. Its time is not the unsigned release's date.
    local epoch
    epoch=$(git -C "$clone" log -1 --format=%ct)
    if [ -n "$(git -C "$clone" status --porcelain)" ]; then
        git -C "$clone" add -A
        git -C "$clone" -c user.name=check -c user.email=check@invalid -c commit.gpgsign=false \
            commit -q --no-verify -m "work in progress"
    fi
    make_pki "$work/pki"
    cp -r "$clone/dist" "$work/unsigned"

    check_signed "$clone" "$work/pki" "$work/unsigned" "$work"
    check_errors "$clone" "$work/pki" "$work"
    check_verify_release "$clone" "$work/unsigned" "$work"
    check_unsigned_again "$clone" "$work/unsigned" "$work" "$epoch"
    velkar_log "signed release: verifies, sums and zip agree, the payload is the unsigned release's; mistakes" \
               "leave dist/ alone; empty key variables give the unsigned release"
}

main "$@"
