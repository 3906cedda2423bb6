#!/usr/bin/env bash
# Builds the game and opens it.
set -euo pipefail
cd "$(dirname "$0")"
# The game alone: the tests are built when they are run.
./setup.sh --target nuberika build -DCMAKE_BUILD_TYPE=Release
exec build/app/nuberika
