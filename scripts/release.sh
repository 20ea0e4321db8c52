#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit release and writes dist/: VelkarDiag-<version>-win32.zip
# (VelkarDiag.exe, README.txt and the JSON schemas), the same VelkarDiag.exe alone, and SHA256SUMS over both.
#
# Two runs on the same commit give the same bytes, whatever the folder, the clock, the time zone, the umask or
# the user: the compiler and linker leave no paths or link time in the exe (CMakeLists.txt, cmake/windows.cmake),
# and the zip's entries have a fixed order, fixed modes, the commit's time and no extra fields.
#
# Signed (Authenticode, SHA-256, by osslsigncode) when VELKAR_SIGN_PKCS12 names a PKCS#12 file with the
# code-signing certificate and its key, and VELKAR_SIGN_PASSWORD holds its password; VELKAR_SIGN_TIMESTAMP_URL,
# when set, is the RFC 3161 time-stamp server, and no server is contacted without it. Both key variables empty, as
# a pipeline gives them where its secrets are withheld, is an unsigned release. A signature holds a time and a
# random part, so a signed release is not repeatable; the program under it is (scripts/verify-release.sh).
# Whatever fails, dist/ is left as it was: everything is made in a temporary folder, and only a complete release
# is moved into dist/.
set -euo pipefail
# The password is for openssl and osslsigncode alone, not for every program of the build.
export -n VELKAR_SIGN_PASSWORD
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

# sign_requested: whether a key file or a password is given. Empty counts as unset, with a note: a pipeline
# that withholds its secrets (a fork's build) sets them empty. ${VAR:+x}, not the password, is what bash -x shows.
sign_requested() {
    [ -z "${VELKAR_SIGN_PKCS12:-}${VELKAR_SIGN_PASSWORD:+x}" ] || return 0
    [ -z "${VELKAR_SIGN_PKCS12+set}${VELKAR_SIGN_PASSWORD+set}" ] ||
        velkar_log "signing: note: VELKAR_SIGN_PKCS12 and VELKAR_SIGN_PASSWORD are empty; the release is unsigned"
    [ -z "${VELKAR_SIGN_TIMESTAMP_URL:-}" ] ||
        velkar_log "signing: note: VELKAR_SIGN_TIMESTAMP_URL is ignored without a key"
    return 1
}

# Checks the key before anything is built: a mistake costs no build. The password goes to openssl and
# osslsigncode through a pipe, never on a command line or in an environment, which other programs could read.
sign_check_key() {
    # Lines here hold the password: not traced under bash -x (restored on return).
    local -
    { set +x; } 2>/dev/null
    local p12=${VELKAR_SIGN_PKCS12:-}
    if [ -z "$p12" ]; then
        velkar_log "signing: VELKAR_SIGN_PASSWORD is set, but VELKAR_SIGN_PKCS12 names no PKCS#12 file"
        return 1
    fi
    if [ ! -f "$p12" ] || [ ! -r "$p12" ]; then
        velkar_log "signing: VELKAR_SIGN_PKCS12 names no readable file: $p12"
        return 1
    fi
    if [ -z "${VELKAR_SIGN_PASSWORD+set}" ]; then
        velkar_log "signing: VELKAR_SIGN_PASSWORD is not set (set it empty for a PKCS#12 file without a password)"
        return 1
    fi
    # osslsigncode drops a line end at the end of the password, openssl keeps it and reads no further than a
    # line feed: such a password would be checked as one and signed with as another.
    if [[ $VELKAR_SIGN_PASSWORD == *[$'\r\n'] ]]; then
        velkar_log "signing: VELKAR_SIGN_PASSWORD ends in a line end (CR or LF), which osslsigncode would drop;" \
                   "set it without one"
        return 1
    fi
    if [[ $VELKAR_SIGN_PASSWORD == *$'\n'* ]]; then
        velkar_log "signing: VELKAR_SIGN_PASSWORD holds a line feed, which openssl cannot read"
        return 1
    fi
    local cert
    # -legacy for files that older tools encrypted with RC2 or 3DES.
    if ! cert=$(openssl pkcs12 -in "$p12" -passin fd:3 -nokeys -clcerts 2>/dev/null 3<<<"$VELKAR_SIGN_PASSWORD") &&
       ! cert=$(openssl pkcs12 -legacy -in "$p12" -passin fd:3 -nokeys -clcerts 2>/dev/null \
                    3<<<"$VELKAR_SIGN_PASSWORD"); then
        velkar_log "signing: cannot open $p12: wrong VELKAR_SIGN_PASSWORD, or not a PKCS#12 file"
        return 1
    fi
    if ! grep -q 'BEGIN CERTIFICATE' <<<"$cert"; then
        velkar_log "signing: $p12 holds no certificate with a key"
        return 1
    fi
    local subject not_before not_after
    subject=$(openssl x509 -noout -subject -nameopt RFC2253 <<<"$cert")
    subject=${subject#subject=}
    not_before=$(openssl x509 -noout -startdate <<<"$cert")
    not_after=$(openssl x509 -noout -enddate <<<"$cert")
    if ! openssl x509 -noout -checkend 0 <<<"$cert" >/dev/null; then
        velkar_log "signing: the certificate of $subject expired (${not_after#notAfter=})"
        return 1
    fi
    if [ "$(date -d "${not_before#notBefore=}" +%s)" -gt "$(date +%s)" ]; then
        velkar_log "signing: the certificate of $subject is not valid before ${not_before#notBefore=}"
        return 1
    fi
    local extended usage
    extended=$(openssl x509 -noout -ext extendedKeyUsage <<<"$cert" 2>/dev/null | sed -n '2,$s/^ *//p' | tr -s ' ')
    usage=$(openssl x509 -noout -ext keyUsage <<<"$cert" 2>/dev/null | sed -n '2,$s/^ *//p' | tr -s ' ')
    # The whole item: "Microsoft Commercial Code Signing" and "Microsoft Individual Code Signing" are other
    # usages, which Windows does not accept for a program's signature. A key usage, when the certificate has
    # one, must allow signatures too.
    if ! grep -q -E '(^|, )Code Signing(,|$)' <<<"$extended" ||
       { [ -n "$usage" ] && ! grep -q 'Digital Signature' <<<"$usage"; }; then
        velkar_log "signing: the certificate of $subject is not for code signing" \
                   "(extended key usage: ${extended:-none}; key usage: ${usage:-any})"
        return 1
    fi
    SIGN_SUBJECT=$subject
}

# sign_exe IN OUT DESCRIPTION LOG: IN signed into OUT; osslsigncode's output goes to LOG.
sign_exe() {
    local in=$1 out=$2 description=$3 log=$4
    local args=(sign -pkcs12 "$VELKAR_SIGN_PKCS12" -h sha256 -n "$description")
    # -readpass takes no empty file; a PKCS#12 file without a password needs none.
    [ -z "${VELKAR_SIGN_PASSWORD:+x}" ] || args+=(-readpass /dev/fd/3)
    [ -z "${VELKAR_SIGN_TIMESTAMP_URL:-}" ] || args+=(-ts "$VELKAR_SIGN_TIMESTAMP_URL")
    # The here-string, unlike a command that prints the password, is not traced under bash -x.
    if ! osslsigncode "${args[@]}" -in "$in" -out "$out" 3<<<"$VELKAR_SIGN_PASSWORD" >"$log" 2>&1; then
        local server=${VELKAR_SIGN_TIMESTAMP_URL:+ (time-stamp server $VELKAR_SIGN_TIMESTAMP_URL)}
        velkar_log "signing: osslsigncode failed$server:"
        sed 's/^/    /' "$log" >&2
        return 1
    fi
    # The promise of scripts/verify-release.sh: without its signature, the exe is the build's to the byte.
    local difference=
    if ! osslsigncode remove-signature -in "$out" -out "$out.unsigned" >>"$log" 2>&1 ||
       ! difference=$(cmp "$in" "$out.unsigned" 2>&1); then
        velkar_log "signing: the signed exe without its signature is not the build's" \
                   "exe${difference:+ ($difference)}; osslsigncode:"
        sed 's/^/    /' "$log" >&2
        return 1
    fi
    rm -f "$out.unsigned"
}

# The value of a #define in the i686 build's velkar_version.h.
release_define() {
    sed -n "s/^#define $1 \"\(.*\)\"$/\1/p" "$VELKAR_ROOT/build/i686/generated/velkar_version.h"
}

main() {
    velkar_install_packages
    velkar_trust_checkout
    local epoch
    epoch=$(release_epoch)
    local signing=0
    if sign_requested; then
        sign_check_key
        signing=1
    fi
    # Warnings stay warnings unless asked for (VELKAR_WERROR=ON): another compiler may warn where this one does not.
    VELKAR_WERROR=${VELKAR_WERROR:-OFF} velkar_build i686 VelkarDiag
    local version
    version=$(release_define VELKAR_VERSION)
    [ -n "$version" ] || { velkar_log "no VELKAR_VERSION in the i686 build's velkar_version.h"; return 1; }
    local name="VelkarDiag-$version-win32.zip"

    RELEASE_STAGE=$(mktemp -d)
    RELEASE_INCOMING=
    trap 'rm -rf "$RELEASE_STAGE" ${RELEASE_INCOMING:+"$RELEASE_INCOMING"}' EXIT
    local stage=$RELEASE_STAGE
    if [ "$signing" -eq 1 ]; then
        local company
        company=$(release_define VELKAR_COMPANY_NAME)
        grep -q -F -e "O=$company" -e "CN=$company" <<<"$SIGN_SUBJECT" ||
            velkar_log "signing: note: the certificate names $SIGN_SUBJECT, the version resource \"$company\""
        sign_exe "$VELKAR_ROOT/build/i686/VelkarDiag.exe" "$stage/VelkarDiag.exe" \
                 "$(release_define VELKAR_PRODUCT_NAME)" "$stage/osslsigncode.log"
        rm -f "$stage/osslsigncode.log"
    else
        cp "$VELKAR_ROOT/build/i686/VelkarDiag.exe" "$stage/VelkarDiag.exe"
    fi
    # CR LF for Notepad on older Windows, whatever line ends the checkout has.
    sed 's/\r*$/\r/' "$VELKAR_ROOT/docs/README.txt" >"$stage/README.txt"
    # The JSON documents' schemas, as they are in docs/.
    for schema in $RELEASE_SCHEMAS; do cp "$VELKAR_ROOT/docs/$schema" "$stage/$schema"; done
    release_zip "$stage" "$stage/$name" "$epoch"
    (cd "$stage" && sha256sum "$name" VelkarDiag.exe >SHA256SUMS)

    # Copied into dist/ first, where a full disk shows before any file is replaced; each file then takes its
    # place by a rename, SHA256SUMS last, and only then go the files of an older release.
    local dist="$VELKAR_ROOT/dist"
    mkdir -p "$dist"
    RELEASE_INCOMING=$(mktemp -d "$dist/.incoming.XXXXXX")
    cp "$stage/$name" "$stage/VelkarDiag.exe" "$stage/SHA256SUMS" "$RELEASE_INCOMING/"
    local file
    for file in "$name" VelkarDiag.exe SHA256SUMS; do mv -f "$RELEASE_INCOMING/$file" "$dist/$file"; done
    rmdir "$RELEASE_INCOMING"
    RELEASE_INCOMING=
    for file in "$dist"/VelkarDiag-*-win32.zip; do
        [ "$file" = "$dist/$name" ] || rm -f "$file"
    done
    local signed="unsigned"
    [ "$signing" -eq 0 ] || signed="signed by $SIGN_SUBJECT"
    velkar_log "release $version, dated $(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S UTC'), $signed:"
    (cd "$dist" && cat SHA256SUMS) >&2
}

main "$@"
