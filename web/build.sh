#!/usr/bin/env bash
# Builds the web edition into OUTDIR, which may be anywhere: the game's WebAssembly module
# through CMake (in the project's build-wasm/), the page with its pinned npm toolchain,
# the font subset, and the service worker's list of files.
#   web/build.sh OUTDIR
# OUTDIR is created; a folder that already holds a site built here is emptied first, any
# other non-empty folder is refused.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: web/build.sh OUTDIR" >&2; exit 2; }
out=$1
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The module alone, with what it needs installed (emscripten, fontTools for the font).
(cd "$root" && ./setup.sh --web --target nuberika_web wasm)
contact=$(sed -n 's/^NUBERIKA_CONTACT_EMAIL:STRING=//p' "$root/build-wasm/CMakeCache.txt")

# The npm toolchain as the lock pins it, installed again whenever the lock changes.
stamp="$web/node_modules/.nuberika-lock"
lock_sum=$(sha256sum "$web/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
    (cd "$web" && npm ci --no-audit --no-fund)
    echo "$lock_sum" > "$stamp"
fi

node "$web/tools/build.mjs" --out "$out" --module "$root/build-wasm/web/module" --contact "$contact"
