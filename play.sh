#!/usr/bin/env bash
# Builds the game and opens it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh build
if [ -x build/app/nuberika ]; then
    exec build/app/nuberika
fi
echo "The engine is built; the game window is not part of this build yet."
