#!/usr/bin/env bash
# Builds everything and runs every test: once as built for players, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails its test, the
# Windows program cross-built and run under wine, once built to WebAssembly under node, the
# web edition in a browser, and the release's artifacts built twice and compared.
set -euo pipefail
cd "$(dirname "$0")"

# Every preset builds with each warning in the project's own code an error.
./setup.sh release
ctest --preset release

./setup.sh sanitize
ctest --preset sanitize

# The Windows program, its engine and play layer cross-built with mingw-w64; their tests
# and the real window under wine on a private Xvfb display.
./setup.sh windows
ctest --preset windows

# The code itself: formatted, and clean of every static finding (.clang-tidy), the
# Windows window's sources as compiled for Windows included.
tests/check_code.sh build build-windows

# The engine, the play layer and the page's module built to WebAssembly, their tests run
# under node.
./setup.sh --web --browser wasm
ctest --preset wasm

# The web edition built as players get it, then played in Debian's chromium.
web/build.sh build-site
tests/web/run.sh build-site

# Releases: the package, the site and the Windows zip and installer built twice from HEAD
# in two scratch clones, compared byte for byte.
./setup.sh --release release
tests/release/reproducible.sh
