#!/usr/bin/env bash
# Builds the web edition into build-site/ and serves it on this computer only, printing
# the address to open.
#   web/serve.sh [PORT]      (8080 unless given; 0 picks a free port)
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
"$web/build.sh" "$root/build-site"
exec node "$web/tools/serve.mjs" "$root/build-site" "${1:-8080}"
