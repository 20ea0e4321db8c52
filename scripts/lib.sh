# Shared by the project's scripts: package installation, builds, an X display and a Wine prefix.
# Source it; it sets VELKAR_ROOT, WINE64 and WINESERVER (not exported) and defines functions; it writes no file.

VELKAR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# For the scripts that read this checkout with git (the release's date, the release check's clones, the format
# check, the bench's commit): each calls it first. A checkout owned by another user than the one running them (a CI
# runner, a copied folder) is refused by git unless it is trusted, and a local clone's upload-pack drops -c and
# GIT_CONFIG_COUNT settings: hence a global file of the scripts' own, build/trust-checkout.gitconfig, which trusts
# this checkout's folder (and its .git, which upload-pack names) and no other path, exported as GIT_CONFIG_GLOBAL
# to the script's children. The user's own global settings still apply.
velkar_trust_checkout() {
    local config="$VELKAR_ROOT/build/trust-checkout.gitconfig" quoted=${VELKAR_ROOT//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    mkdir -p "$VELKAR_ROOT/build"
    printf '[include]\n\tpath = ~/.gitconfig\n[safe]\n\tdirectory = "%s"\n\tdirectory = "%s/.git"\n' \
        "$quoted" "$quoted" >"$config"
    export GIT_CONFIG_GLOBAL="$config"
}

velkar_log() { printf '[velkar] %s\n' "$*" >&2; }

# Installs the Debian packages that are missing (needs root or sudo; asks apt only when something is missing).
velkar_install_packages() {
    local packages=(cmake make g++ clang libclang-rt-dev googletest g++-mingw-w64-x86-64-posix
                    g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64 xvfb
                    x11-utils imagemagick git zip unzip python3 python3-jsonschema openssl osslsigncode jq
                    fonts-wine clang-format)
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    velkar_log "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# velkar_build PRESET [target...]. VELKAR_WERROR, when set (ON or OFF), is passed to CMake; unset, the build
# folder keeps what it was configured with (OFF in a new one). A configured folder is not configured again unless
# VELKAR_WERROR is set: the build runs CMake again itself when a CMake file has changed.
velkar_build() {
    local preset=$1
    shift
    # Build presets are looked up in the current folder, so build from this checkout's root.
    (
        cd "$VELKAR_ROOT"
        if [ -n "${VELKAR_WERROR:-}" ] || [ ! -f "build/$preset/CMakeCache.txt" ]; then
            cmake --preset "$preset" ${VELKAR_WERROR:+"-DVELKAR_WERROR=$VELKAR_WERROR"} >/dev/null
        fi
        if [ $# -gt 0 ]; then
            cmake --build --preset "$preset" -j"$(nproc)" --target "$@"
        else
            cmake --build --preset "$preset" -j"$(nproc)"
        fi
    )
}

# Starts Xvfb when no display is set. Sets VELKAR_XVFB_PID when it started one.
velkar_start_display() {
    VELKAR_XVFB_PID=""
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    VELKAR_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || number=""
    rm -f "$fifo"
    if [ -z "$number" ]; then
        velkar_log "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$number"
}

velkar_stop_display() {
    if [ -n "${VELKAR_XVFB_PID:-}" ]; then
        kill "$VELKAR_XVFB_PID" 2>/dev/null
        wait "$VELKAR_XVFB_PID" 2>/dev/null
        unset DISPLAY
        VELKAR_XVFB_PID=""
    fi
}

# A fresh Wine prefix in $1/prefix with its own HOME ($1/home; the prefix's Documents folder and its siblings link
# to it), a UTF-8 locale (paths holding "ø" need one), Wine's Marlett font, and a virtual desktop so that windows
# get frames and can be maximized. It is a copy of the clean prefix that velkar_prefix_template keeps under build/,
# never used by a program itself: copying takes a second where booting a new prefix takes 15 to 60.
velkar_make_prefix() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/home" "$dir/prefix"
    velkar_prefix_template || return 1
    velkar_copy_prefix "$VELKAR_TEMPLATE/prefix" "$dir/prefix"
    velkar_use_prefix "$dir"
    # The links that wineboot made to the HOME of the template's boot (made in another folder, then renamed) lead
    # to this session's.
    local link
    while IFS= read -r -d '' link; do
        if [[ $(readlink "$link") == "$VELKAR_ROOT/build/wine-template/"* ]]; then ln -sfn "$HOME" "$link"; fi
    done < <(find "$WINEPREFIX/drive_c/users" -type l -print0)
    # A persistent server and a finished wineboot (Wine's services and the desktop) before any test starts:
    # otherwise each test process boots them, and they inherit the test runner's pipes and hold them open.
    "$WINESERVER" -p
    if ! "$WINE64" wineboot </dev/null >/dev/null 2>&1; then
        velkar_log "wineboot failed in the new prefix $WINEPREFIX"
        return 1
    fi
}

# velkar_copy_prefix FROM TO: a copy of the prefix FROM in the empty folder TO. Wine's own programs and DLLs in
# system32 and syswow64 (nine tenths of its 700 MB) are hard links: Wine writes them only when it updates a prefix
# to a new Wine, and the template's key rules that out (another Wine has another template). Everything else is
# copied, the registry included. The file naming the server's folder (Debian's Wine) is left out: each copy
# gets a server folder of its own.
velkar_copy_prefix() {
    local from=$1 to=$2 folder
    local builtins=(-name '*.dll' -o -name '*.exe')
    (cd "$from" && tar --exclude=./wineserver --exclude='./drive_c/windows/system32/*.dll' \
        --exclude='./drive_c/windows/system32/*.exe' --exclude='./drive_c/windows/syswow64/*.dll' \
        --exclude='./drive_c/windows/syswow64/*.exe' -cf - .) | tar -C "$to" -xf -
    for folder in drive_c/windows/system32 drive_c/windows/syswow64; do
        [ -d "$from/$folder" ] || continue
        # A copy where build/ and the session are on different file systems.
        (cd "$from" && find "$folder" -type f \( "${builtins[@]}" \) -print0 |
            xargs -0 -r cp -l --parents -t "$to" 2>/dev/null) ||
            (cd "$from" && find "$folder" -type f \( "${builtins[@]}" \) -print0 |
                xargs -0 -r cp -p --parents -t "$to")
    done
}

# Sets VELKAR_TEMPLATE to the clean prefix that sessions copy, making it first when it is missing:
# build/wine-template/<key>/prefix, booted once and never started again, beside its HOME. The key names the Wine
# (its version and the date of its wine.inf, which decides whether Wine updates a prefix), the user (the prefix
# holds a folder named after them) and this recipe (velkar_boot_prefix and the functions it calls): a change to
# any of them makes a new template, and the old ones are removed.
velkar_prefix_template() {
    local key folder="$VELKAR_ROOT/build/wine-template"
    key=$({
        "$WINE64" --version
        stat -c %Y /usr/share/wine/wine.inf 2>/dev/null
        id -un
        declare -f velkar_boot_prefix velkar_prefix_fonts velkar_use_prefix
    } | sha256sum | cut -c1-16)
    VELKAR_TEMPLATE="$folder/$key"
    [ -d "$VELKAR_TEMPLATE/prefix" ] && return 0
    velkar_log "making the clean Wine prefix that sessions copy (once per Wine): $VELKAR_TEMPLATE"
    mkdir -p "$folder"
    local new
    new=$(mktemp -d "$folder/.new.XXXXXX")
    if ! (velkar_boot_prefix "$new"); then
        rm -rf "$new"
        velkar_log "could not make a Wine prefix in $new"
        return 1
    fi
    # Renamed into place in one step; a run that made it at the same time keeps its own, and this one goes.
    mv -T "$new" "$VELKAR_TEMPLATE" 2>/dev/null || rm -rf "$new"
    local old
    for old in "$folder"/*; do
        [ "$old" = "$VELKAR_TEMPLATE" ] || rm -rf "$old"
    done
    # What an interrupted boot left; a boot takes a minute at most.
    find "$folder" -mindepth 1 -maxdepth 1 -name '.new.*' -mmin +60 -exec rm -rf {} +
}

# velkar_boot_prefix DIR: a new prefix in DIR/prefix with its HOME in DIR/home, booted once (wineboot -u), then
# given the virtual desktop, its server ended. The desktop goes into the registry after the boot: Wine 10 fails to
# create a prefix whose first boot already starts a virtual desktop (an X error, and no system32). A session's
# one wineboot then starts the virtual desktop, so no second boot is needed there either.
velkar_boot_prefix() {
    local dir=$1
    mkdir -p "$dir/home" "$dir/prefix"
    velkar_use_prefix "$dir"
    velkar_prefix_fonts
    # No persistent server here: one that wineboot starts ends by itself if this boot is interrupted.
    "$WINE64" wineboot -u </dev/null >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f </dev/null >/dev/null 2>&1
    velkar_stop_prefix
    rm -f "$WINEPREFIX/wineserver"
    # Proof that Wine made the prefix and kept the desktop.
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && [ -f "$WINEPREFIX/system.reg" ] &&
        grep -q '^"Default"="1280x1024"$' "$WINEPREFIX/user.reg"
}

# Wine draws the title bar's buttons with its Marlett font; without it they show as letters. Wine 8 does not read
# the folder where Debian's fonts-wine puts Wine's fonts (/usr/share/wine/fonts), but it reads the prefix's own
# Fonts folder at every process start. Only Marlett: the other fonts there would change the dialogs' metrics.
velkar_prefix_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
}

# A display (when none is set) and a fresh prefix in a new temporary folder named after $1, all removed when the
# script exits, Wine's server folder for the prefix included. Sets VELKAR_WORK to that folder.
velkar_fresh_session() {
    VELKAR_WORK=$(mktemp -d "/tmp/velkar-$1.XXXXXX")
    trap 'velkar_stop_prefix; velkar_stop_display; rm -rf "$VELKAR_WORK"' EXIT
    velkar_start_display
    velkar_make_prefix "$VELKAR_WORK"
}

# Ends the prefix's server, waits until it has ended and removes the folder where it kept its socket and lock,
# and that folder's parent when nothing else is left in it. The folder's name comes from the prefix's device and
# inode: call it before the prefix is removed.
velkar_stop_prefix() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    local server
    server=$(velkar_server_folder)
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    if [ -n "$server" ]; then
        rm -rf "$server"
        rmdir "$(dirname "$server")" 2>/dev/null || true
    fi
    return 0
}

# Prints the folder of the prefix's server: server-<device>-<inode> of the prefix folder, both in hex, in
# /tmp/.wine-<uid> (Wine's own place), or where Debian's Wine keeps it: a folder of its own in TMPDIR (or /tmp),
# whose name it writes to the prefix's "wineserver" file.
velkar_server_folder() {
    local base="/tmp/.wine-$(id -u)" name device inode
    if [ -f "$WINEPREFIX/wineserver" ]; then
        name=$(head -c 256 "$WINEPREFIX/wineserver")
        case $name in
            wine-??????) base="${TMPDIR:-/tmp}/$name" ;;
            *) return 0 ;;  # not a name Wine makes: leave it alone
        esac
    fi
    read -r device inode < <(stat -c '%d %i' "$WINEPREFIX") || return 0
    printf '%s/server-%x-%x\n' "$base" "$device" "$inode"
}

# The environment for the prefix that velkar_make_prefix made in $1: its HOME, a UTF-8 locale, no debug output
# and no offer to install Mono or Gecko.
velkar_use_prefix() {
    export WINEPREFIX="$1/prefix" HOME="$1/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# .NET Framework values in the registry view the program reads (32-bit): three versions, a 4.x release number
# and one update, so that the .NET section has something to show.
velkar_seed_dotnet() {
    local ndp='HKLM\SOFTWARE\Microsoft\NET Framework Setup\NDP'
    local updates='HKLM\SOFTWARE\Microsoft\Updates\Microsoft .NET Framework 4 Client Profile'
    velkar_reg_add "$ndp\v2.0.50727" /v Version /t REG_SZ /d 2.0.50727.4927
    velkar_reg_add "$ndp\v3.0" /v Version /t REG_SZ /d 3.0.30729.4926
    velkar_reg_add "$ndp\v3.5" /v Version /t REG_SZ /d 3.5.30729.4926
    velkar_reg_add "$ndp\v4\Full" /v Release /t REG_DWORD /d 460805
    velkar_reg_add "$updates\KB2468871" /v ThisVersionInstalled /t REG_SZ /d Y
}

velkar_reg_add() {
    "$WINE64" reg add "$@" /f /reg:32 </dev/null >/dev/null 2>&1
}

# Starts the x86_64 VelkarDiag.exe, ticks options and presses "Sys Info..." through its driver (velkar_demo,
# which returns once the finished report is painted), saves a picture of the whole display to $1 and closes the
# program.
velkar_screenshot() {
    local out=$1 build="$VELKAR_ROOT/build/x86_64" status=0
    "$WINE64" "$build/VelkarDiag.exe" &
    local program=$!
    "$WINE64" "$build/velkar_demo.exe" --report || status=$?
    if [ "$status" -eq 0 ]; then
        mkdir -p "$(dirname "$out")"
        import -display "$DISPLAY" -window root "$out"
    fi
    "$WINE64" "$build/velkar_demo.exe" --close || true
    wait "$program" || true
    return "$status"
}
