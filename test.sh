#!/usr/bin/env bash
# Builds everything and runs every test: once as built for players, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails its test, and
# once built to WebAssembly under node.
set -euo pipefail
cd "$(dirname "$0")"

# Every preset builds with each warning in the project's own code an error.
./setup.sh release
ctest --preset release

# The code itself: formatted, and clean of every static finding (.clang-tidy).
tests/check_code.sh build

./setup.sh sanitize
ctest --preset sanitize

# The engine, the play layer and the page's module built to WebAssembly, their tests run
# under node.
./setup.sh wasm
ctest --preset wasm
