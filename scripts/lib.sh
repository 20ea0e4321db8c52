# Shared by the project's scripts: package installation, builds, an X display and a Wine prefix.
# Source it; it defines functions only.

VELKAR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# The scripts read this checkout with git (the release's date, the release check's clones, the format check). A
# checkout owned by another user than the one running them (a CI runner, a copied folder) is refused by git unless
# it is trusted, and a local clone's upload-pack drops -c and GIT_CONFIG_COUNT settings: hence a global file of the
# scripts' own, which trusts this checkout's folder (and its .git, which upload-pack names) and no other path. The
# user's own global settings still apply.
velkar_trust_checkout() {
    local config="$VELKAR_ROOT/build/trust-checkout.gitconfig" quoted=${VELKAR_ROOT//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    mkdir -p "$VELKAR_ROOT/build"
    printf '[include]\n\tpath = ~/.gitconfig\n[safe]\n\tdirectory = "%s"\n\tdirectory = "%s/.git"\n' \
        "$quoted" "$quoted" >"$config"
    export GIT_CONFIG_GLOBAL="$config"
}
velkar_trust_checkout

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

velkar_build() {  # velkar_build PRESET [target...]
    local preset=$1
    shift
    # Build presets are looked up in the current folder, so build from this checkout's root.
    (
        cd "$VELKAR_ROOT"
        cmake --preset "$preset" >/dev/null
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

# A fresh Wine prefix in $1 with its own HOME (the prefix's Documents folder links to HOME), a UTF-8 locale
# (paths holding "ø" need one), Wine's Marlett font, and a virtual desktop so that windows get frames and can be
# maximized.
velkar_make_prefix() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/home"
    velkar_use_prefix "$dir"
    # A persistent server and a finished wineboot before any test starts: otherwise each test process boots
    # Wine's services, which inherit the test runner's pipes and hold them open.
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p
    "$WINE64" wineboot -u </dev/null >/dev/null 2>&1
    velkar_prefix_fonts
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f </dev/null >/dev/null 2>&1
    # The desktop that wineboot started is not a virtual one: restart the server so the next program gets it.
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    "$WINESERVER" -p
    "$WINE64" wineboot </dev/null >/dev/null 2>&1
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
# script exits. Sets VELKAR_WORK to that folder.
velkar_fresh_session() {
    VELKAR_WORK=$(mktemp -d "/tmp/velkar-$1.XXXXXX")
    trap 'velkar_stop_prefix; velkar_stop_display; rm -rf "$VELKAR_WORK"' EXIT
    velkar_start_display
    velkar_make_prefix "$VELKAR_WORK"
}

velkar_stop_prefix() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k 2>/dev/null
    return 0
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

# Starts the x86_64 VelkarDiag.exe, ticks options and presses "Sys Info..." through the end-to-end driver,
# saves a picture of the whole display to $1 and closes the program.
velkar_screenshot() {
    local out=$1 build="$VELKAR_ROOT/build/x86_64"
    "$WINE64" "$build/VelkarDiag.exe" &
    local program=$!
    "$WINE64" "$build/e2e_tests.exe" --demo
    sleep 2  # the report box repaints after the click has returned
    mkdir -p "$(dirname "$out")"
    import -display "$DISPLAY" -window root "$out"
    "$WINE64" "$build/e2e_tests.exe" --close
    wait "$program" || true
}
