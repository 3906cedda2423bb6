#!/usr/bin/env bash
# Builds the game and opens it.
set -euo pipefail
cd "$(dirname "$0")"
# The game alone: the tests are built when they are run.
./setup.sh --target nuberika release
exec build/app/nuberika
