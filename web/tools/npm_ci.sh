#!/usr/bin/env bash
# Installs a folder's npm packages exactly as its package-lock.json pins them, and again
# whenever the lock changes: a stamp in node_modules remembers the lock installed last.
#   web/tools/npm_ci.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: web/tools/npm_ci.sh DIR" >&2; exit 2; }
dir=$1
stamp="$dir/node_modules/.nuberika-lock"
lock_sum=$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
    echo "$lock_sum" > "$stamp"
fi
