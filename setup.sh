#!/usr/bin/env bash
# Installs what the game needs to build and test on Debian 12 (as root, or through sudo),
# then configures and builds one build folder.
#   ./setup.sh [--with PACKAGE]... [--target TARGET] [--wasm] [--web] [--browser] BUILD_DIR [cmake options...]
# --with adds a package that only that build needs (clang for fuzzing, gcovr for coverage);
# --target builds that target alone instead of everything; --wasm configures a WebAssembly
# build with Debian's emscripten (the engine, the play layer, their tests and the page's
# module; no Qt); --web is --wasm plus what the web edition's site build needs (fontTools
# for its font); --browser adds Debian's chromium for the browser tests.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libgtest-dev googletest
    fonts-ipafont-gothic
    xvfb xauth xdotool x11-utils
    desktop-file-utils appstream dpkg-dev file
    libbenchmark-dev libx11-dev libxfixes-dev
)

# Installed without their recommendations, which for chromium would pull in a desktop.
lean_packages=()
targets=()
configure=(cmake)
while :; do
    case ${1:-} in
        --with) packages+=("$2") ;;
        --target) targets+=(--target "$2") ;;
        --wasm | --web)
            packages+=(emscripten node-acorn)
            [ "$1" = --web ] && packages+=(python3-fonttools python3-brotli)
            configure=(emcmake cmake)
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

not_installed() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || echo "$p"
    done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missing_lean < <(not_installed "${lean_packages[@]}")
if ((${#missing[@]} + ${#missing_lean[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]} ${missing_lean[*]}"
    "${sudo[@]}" apt-get update -qq
    if ((${#missing[@]})); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
    if ((${#missing_lean[@]})); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing_lean[@]}" >/dev/null
    fi
fi

build_dir=$1
shift
# emscripten's optimising link step finds its JavaScript parser only through NODE_PATH.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} "${configure[@]}" -S . -B "$build_dir" -G Ninja "$@" >/dev/null
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$build_dir" "${targets[@]}"
