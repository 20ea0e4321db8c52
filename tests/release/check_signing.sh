#!/usr/bin/env bash
# tests/release/check_signing.sh [CLONE]: the signed release. CLONE is a clone that the release check left,
# released unsigned and built; without it, the release check is run first to make one. A throwaway certificate
# authority and code-signing certificates are made here with openssl; no key is kept.
#
# Signed with a good key, the release verifies against that authority, SHA256SUMS matches, the zip holds the
# signed exe, and without its signature the exe is the unsigned release's, for osslsigncode and for
# scripts/verify-release.sh, whose own build of the commit is the one build this check adds. Each mistake in the
# table fails with a clear message and leaves dist/ as it was.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
unset VELKAR_SIGN_PKCS12 VELKAR_SIGN_PASSWORD VELKAR_SIGN_TIMESTAMP_URL

fail() {
    velkar_log "signing check FAILED: $*"
    exit 1
}

# Quotes, a dollar sign, spaces and a leading dash: it must reach openssl and osslsigncode as it is.
PASSWORD='-a "throwaway" pa$$word '

# make_pki DIR: a certificate authority and, signed by it, PKCS#12 files (certificate, key and the authority)
# with PASSWORD: good.p12 for code signing, expired.p12 expired yesterday, server.p12 for TLS servers only.
make_pki() {
    local dir=$1
    mkdir -p "$dir"
    (
        cd "$dir"
        openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Velkar Test CA" \
            -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
        local name days usage
        while read -r name days usage; do
            openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "/O=Velkar/CN=Velkar" \
                2>/dev/null
            printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
                "$usage" >"$name.ext"
            openssl x509 -req -in "$name.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days "$days" \
                -extfile "$name.ext" -out "$name.pem" 2>/dev/null
            PASSWORD=$PASSWORD openssl pkcs12 -export -inkey "$name.key" -in "$name.pem" -certfile ca.pem \
                -passout env:PASSWORD -out "$name.p12"
        done <<'EOF'
good 1 codeSigning
expired -1 codeSigning
server 1 serverAuth
EOF
    )
}

# release CLONE LOG [PKCS12 PASSWORD [URL]]: scripts/release.sh of CLONE, signing with that key when given. The
# password goes through the environment only, as a release pipeline gives it.
release() {
    local clone=$1 log=$2
    (
        [ $# -lt 3 ] || export VELKAR_SIGN_PKCS12=$3 VELKAR_SIGN_PASSWORD=$4
        [ $# -lt 5 ] || export VELKAR_SIGN_TIMESTAMP_URL=$5
        "$clone/scripts/release.sh" >"$log" 2>&1
    )
}

dist_state() {
    (cd "$1/dist" && ls -la --time-style=full-iso . && sha256sum -- *)
}

check_signed() {
    local clone=$1 pki=$2 unsigned=$3 work=$4
    local dist="$clone/dist"
    release "$clone" "$work/signed.log" "$pki/good.p12" "$PASSWORD" || fail "signed release: $(cat "$work/signed.log")"
    ! grep -q -F -- "$PASSWORD" "$work/signed.log" || fail "the release's output shows the password"
    osslsigncode verify -CAfile "$pki/ca.pem" -in "$dist/VelkarDiag.exe" >"$work/verify.log" 2>&1 ||
        fail "osslsigncode verify against the test authority: $(cat "$work/verify.log")"
    (cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS does not pass"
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
    printf 'X' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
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

# name | PKCS#12 file | password | time-stamp server | what the message says. Nothing listens on the discard
# port of this machine, so the server's case contacts nothing.
ERROR_CASES=(
    "wrong password|good.p12|not the password||wrong VELKAR_SIGN_PASSWORD"
    "missing file|missing.p12|$PASSWORD||names no readable file"
    "expired certificate|expired.p12|$PASSWORD||expired"
    "not for code signing|server.p12|$PASSWORD||is not for code signing"
    "time-stamp server down|good.p12|$PASSWORD|http://127.0.0.1:9/|failed (time-stamp server http://127.0.0.1:9/)"
)

check_errors() {
    local clone=$1 pki=$2 work=$3
    local name p12 password url message before
    for row in "${ERROR_CASES[@]}"; do
        IFS='|' read -r name p12 password url message <<<"$row"
        before=$(dist_state "$clone")
        local args=("$clone" "$work/error.log" "$pki/$p12" "$password")
        [ -z "$url" ] || args+=("$url")
        if release "${args[@]}"; then
            fail "$name: the release succeeded"
        fi
        grep -q -F "[velkar] signing: " "$work/error.log" && grep -q -F -- "$message" "$work/error.log" ||
            fail "$name: no message with \"$message\": $(cat "$work/error.log")"
        ! grep -q -F -- "$PASSWORD" "$work/error.log" || fail "$name: the output shows the password"
        [ "$(dist_state "$clone")" = "$before" ] || fail "$name: dist/ changed"
        velkar_log "signing, $name: $(grep -F "$message" "$work/error.log" | head -1 | sed 's/^\[velkar\] //')"
    done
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
    # becomes one.
    if [ -n "$(git -C "$clone" status --porcelain)" ]; then
        git -C "$clone" add -A
        git -C "$clone" -c user.name=check -c user.email=check@invalid commit -q -m "work in progress"
    fi
    make_pki "$work/pki"
    cp -r "$clone/dist" "$work/unsigned"

    check_signed "$clone" "$work/pki" "$work/unsigned" "$work"
    check_errors "$clone" "$work/pki" "$work"
    check_verify_release "$clone" "$work/unsigned" "$work"
    velkar_log "signed release: verifies, sums and zip agree, the payload is the unsigned release's; mistakes" \
               "leave dist/ alone"
}

main "$@"
