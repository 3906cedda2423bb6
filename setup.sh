#!/usr/bin/env bash
# Installs what the game needs to build and test on Debian 12 (as root, or through sudo),
# then configures and builds one build folder.
#   ./setup.sh [--with PACKAGE]... [--target TARGET] [--wasm] BUILD_DIR [cmake options...]
# --with adds a package that only that build needs (clang for fuzzing, gcovr for coverage);
# --target builds that target alone instead of everything; --wasm configures a WebAssembly
# build with Debian's emscripten (the engine, the play layer, their tests and the page's
# module; no Qt).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libgtest-dev googletest
    fonts-ipafont-gothic
    xvfb xauth xdotool x11-utils
    desktop-file-utils appstream dpkg-dev file lintian man-db
    libbenchmark-dev libx11-dev libxfixes-dev
    libcanberra-dev libcanberra-pulse pulseaudio pulseaudio-utils sox xsettingsd
    weston qt6-wayland
)

targets=()
configure=(cmake)
while :; do
    case ${1:-} in
        --with) packages+=("$2") ;;
        --target) targets+=(--target "$2") ;;
        --wasm)
            packages+=(emscripten node-acorn)
            configure=(emcmake cmake)
            shift
            continue
            ;;
        *) break ;;
    esac
    shift 2
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

build_dir=$1
shift
# emscripten's optimising link step finds its JavaScript parser only through NODE_PATH.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} "${configure[@]}" -S . -B "$build_dir" -G Ninja "$@" >/dev/null
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$build_dir" "${targets[@]}"
