#!/usr/bin/env bash
# Builds the web edition into OUTDIR, which may be anywhere: the game's WebAssembly module
# through CMake (in the project's build-wasm/), the page with its pinned npm toolchain,
# the font subset, and the service worker's list of files.
#   web/build.sh [--browser] OUTDIR
# OUTDIR is created; a folder that already holds a site built here is emptied first, any
# other non-empty folder is refused. --browser also installs Debian's chromium, for what
# runs the site afterwards.
set -euo pipefail
setup_flags=(--web)
if [ "${1:-}" = --browser ]; then
    setup_flags+=(--browser)
    shift
fi
[ $# -eq 1 ] || { echo "usage: web/build.sh [--browser] OUTDIR" >&2; exit 2; }
out=$1
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The module alone, with what it needs installed (emscripten, fontTools for the font).
(cd "$root" && ./setup.sh "${setup_flags[@]}" --target nuberika_web wasm)
contact=$(sed -n 's/^NUBERIKA_CONTACT_EMAIL:STRING=//p' "$root/build-wasm/CMakeCache.txt")

# The npm toolchain as the lock pins it, installed again whenever the lock changes.
"$web/tools/npm_ci.sh" "$web"

node "$web/tools/build.mjs" --out "$out" --module "$root/build-wasm/web/module" --contact "$contact"
