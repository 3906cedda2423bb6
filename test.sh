#!/usr/bin/env bash
# Builds everything and runs every test: once as built for players, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails its test, once
# built to WebAssembly under node, and the web edition's site played in a real browser.
set -euo pipefail
cd "$(dirname "$0")"
export QT_QPA_PLATFORM=offscreen

# A warning in the project's own code fails the build.
./setup.sh build -DCMAKE_BUILD_TYPE=Release -DNUBERIKA_WERROR=ON
ctest --test-dir build --output-on-failure

./setup.sh build-sanitize -DNUBERIKA_SANITIZE=ON -DNUBERIKA_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
    ctest --test-dir build-sanitize --output-on-failure

# The engine, the play layer and the page's module built to WebAssembly, their tests run
# under node.
./setup.sh --web --browser build-wasm -DCMAKE_BUILD_TYPE=MinSizeRel -DNUBERIKA_WERROR=ON
ctest --test-dir build-wasm --output-on-failure

# The web edition built as players get it, then played in Debian's chromium.
web/build.sh build-site
tests/web/run.sh build-site
