#!/usr/bin/env bash
# Runs a command on a copy of this checkout in a fresh, minimal Debian system of the chosen release, so that a
# missing install step, or a package name that one release lacks, shows up as it would on a new machine:
#   debian-chroot.sh RELEASE [COMMAND [ARG...]]      e.g. debian-chroot.sh trixie, debian-chroot.sh bookworm bash
# RELEASE is a Debian code name (bookworm, trixie, ...); COMMAND runs as root in the copy's root folder, with a
# plain environment, and defaults to ./scripts/test.sh. Its exit status is the script's.
#
# The system is made by mmdebstrap (installed through apt when missing) from the mirror that this machine's own
# apt sources use, with only Debian's essential packages and apt (and ca-certificates for an https mirror); it
# runs in a mount and process namespace of its own, so its mounts and any process left running end with the
# command, and its folder is removed on every way out. Downloaded packages are kept in
# build/debian-chroot/<release>/ and handed to apt again on the next run: the installed system is new every time.
# Needs root (asks sudo otherwise), a few GB in ${TMPDIR:-/var/tmp} and the network to the mirror.
set -euo pipefail

usage() { sed -n '2,6s/^# \{0,1\}//p' "$0"; }
case ${1:-} in
    -h | --help) usage; exit 0 ;;
    [a-z]*) [[ "$1" =~ ^[a-z]+$ ]] || { usage >&2; exit 2; } ;;
    *) usage >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then exec sudo -- "$0" "$@"; fi

source "$(dirname "$0")/lib.sh"
velkar_trust_checkout

release=$1
shift
[ $# -gt 0 ] || set -- ./scripts/test.sh

if ! command -v mmdebstrap >/dev/null; then
    velkar_log "installing: mmdebstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

# This machine's Debian sources, named for the chosen release: "bookworm-security" at the security mirror
# becomes "trixie-security" there, and so on.
host_sources() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(ORIGIN)' 'Created-By: Packages' 2>/dev/null |
        awk '$3 == "Debian" { print $1, $2 }' | sort -u
}
sources=$(host_sources)
if [ -z "$sources" ]; then
    apt-get update -qq
    sources=$(host_sources)
fi
host_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mapfile -t lines < <(awk -v host="$host_release" -v want="$release" '
    $2 == host || $2 == host "-updates" || $2 == host "-security" {
        sub("^" host, want, $2); print "deb " $1 " " $2 " main" }' <<<"$sources")
if [ ${#lines[@]} -eq 0 ] || ! printf '%s\n' "${lines[@]}" | grep -q " $release main\$"; then
    velkar_log "no Debian mirror for $host_release found in this machine's apt sources"
    exit 1
fi

# Settings of this machine's apt that reaching its mirror may need: a proxy, and whether an old Release file
# (as a snapshot mirror serves) is accepted.
cache="$VELKAR_ROOT/build/debian-chroot/$release"
mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/var/tmp}/velkar-chroot-$release.XXXXXX")
root="$work/root"
printf '%s\n' "${lines[@]}" >"$work/sources.list"
{ apt-config dump | grep -E '^Acquire::(https?::Proxy|Check-Valid-Until|Check-Date) ' || true; } >"$work/apt.conf"
include=""
if grep -q ' https:' "$work/sources.list"; then include=ca-certificates; fi

# The namespace has ended by now, and its mounts with it; a folder that still holds a mount is left alone.
cleanup() {
    if awk -v dir="$work/" 'index($5 "/", dir) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        velkar_log "not removed, it still holds a mount: $work"
        return
    fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# The copy: a clone of the checkout with its working tree's changes and new files on top, without build/.
copy_checkout() {
    local dest=$1
    git clone -q --no-hardlinks "$VELKAR_ROOT" "$dest"
    git -C "$VELKAR_ROOT" ls-files -z --cached --others --exclude-standard |
        (cd "$VELKAR_ROOT" && tar -c --null -T - -f -) | tar -x -f - -C "$dest"
    git -C "$VELKAR_ROOT" ls-files -z --deleted | (cd "$dest" && xargs -0 -r rm -f --)
}

# The namespace runs in the background and is waited for, so that a signal is acted on at once, not when the
# command ends. unshare itself ignores SIGTERM; killing the namespace's first process ends every process in it,
# and its mounts with them.
namespace=""
stop_namespace() {
    [ -n "$namespace" ] || return 0
    local first
    for first in $(cat "/proc/$namespace/task/$namespace/children" 2>/dev/null); do kill -KILL "$first"; done
    wait "$namespace" 2>/dev/null || true
}
trap 'stop_namespace; exit 129' HUP
trap 'stop_namespace; exit 130' INT
trap 'stop_namespace; exit 143' TERM

velkar_log "debian-chroot: a fresh $release in $root (packages kept in $cache)"
export -f copy_checkout
export VELKAR_ROOT release work root cache include
# Inside: mmdebstrap's own mounts and those for the command live and die with the namespace, and so does every
# process the command leaves running (an Xvfb, a wineserver).
unshare --mount --propagation private --pid --fork --kill-child -- bash -euo pipefail -c '
    mmdebstrap --quiet --mode=root --variant=apt --components=main ${include:+--include="$include"} \
        --aptopt="$work/apt.conf" --skip=essential/unlink \
        --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\"" \
        --setup-hook="sync-in \"$cache\" /var/cache/apt/archives" \
        --customize-hook="sync-out /var/cache/apt/archives \"$cache\"" \
        "$release" "$root" "$work/sources.list"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    copy_checkout "$root/root/velkar"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /root/velkar && exec \"\$@\"" command "$@"
' debian-chroot "$@" <&0 &
namespace=$!

status=0
wait "$namespace" || status=$?
exit "$status"
