#!/usr/bin/env bash
# Installs what the game needs to build and test on Debian 12 (as root, or through sudo),
# then configures and builds one of the project's CMake presets (CMakePresets.json).
#   ./setup.sh [--with PACKAGE]... [--target TARGET] [--web] [--browser] PRESET [cmake options...]
# PRESET is dev, release (the folder build/), sanitize, coverage, fuzz, bench, wasm or
# windows; each builds in its own folder and installs what it needs besides the common
# packages.
# --with adds a package; --target builds that target alone instead of everything; --web
# adds what the web edition's site build needs (fontTools for its font); --browser adds
# Debian's chromium for the browser tests.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libgtest-dev googletest
    fonts-ipafont-gothic
    xvfb xauth xdotool x11-utils
    desktop-file-utils appstream dpkg-dev file lintian man-db
    clang-format clang-tidy
    libbenchmark-dev libx11-dev libxfixes-dev
    libcanberra-dev libcanberra-pulse pulseaudio pulseaudio-utils sox xsettingsd
    weston qt6-wayland
)
# Installed without the packages they merely recommend, which would bring a desktop's
# worth of services along.
lean_packages=()

targets=()
while :; do
    case ${1:-} in
        --with) packages+=("$2") ;;
        --target) targets+=(--target "$2") ;;
        --web)
            packages+=(python3-fonttools python3-brotli)
            shift
            continue
            ;;
        --browser)
            lean_packages+=(chromium)
            shift
            continue
            ;;
        *) break ;;
    esac
    shift 2
done
if (($# < 1)); then
    echo "usage: ./setup.sh [--with PACKAGE]... [--target TARGET] [--web] [--browser] PRESET [cmake options...]" >&2
    exit 2
fi
preset=$1
shift
case $preset in
    wasm) lean_packages+=(emscripten node-acorn) ;;
    # The Windows program cross-built with mingw-w64 and run under wine; its installer
    # built with wixl and msitools; python3 converts its pictures and reads the screen in
    # its tests.
    windows) lean_packages+=(g++-mingw-w64-x86-64-posix wine wine64 wixl msitools python3) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    coverage) packages+=(gcovr) ;;
    bench) packages+=(valgrind) ;;
esac

missing() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || echo "$p"
    done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_lean < <(missing "${lean_packages[@]}")
if ((${#missing_packages[@]} + ${#missing_lean[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing_packages[*]} ${missing_lean[*]}"
    "${sudo[@]}" apt-get update -qq
    if ((${#missing_packages[@]})); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing_packages[@]}" >/dev/null
    fi
    if ((${#missing_lean[@]})); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing_lean[@]}" >/dev/null
    fi
fi

# The configure step says what the build has: its feature summary is shown, the rest not.
cmake --preset "$preset" "$@" | sed -n '/what this build has/,/^-- Configuring done/p' 
cmake --build --preset "$preset" "${targets[@]}"
