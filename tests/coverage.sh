#!/usr/bin/env bash
# Line and branch coverage of the engine (game/) by the engine tests: installs gcovr when
# missing (Debian 12, as root or through sudo), builds in build-coverage without
# optimisation, runs the engine tests and prints the report.
#   tests/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./setup.sh coverage
find build-coverage -name '*.gcda' -delete
ctest --preset coverage >build-coverage/ctest.log ||
    { cat build-coverage/ctest.log; exit 1; }
tail -n 3 build-coverage/ctest.log

# Branches that only throw (std::string and std::array::at on failure) or that the
# compiler proves unreachable are no behaviour of the game.
gcovr --root . --object-directory build-coverage --filter 'game/' \
    --exclude-throw-branches --exclude-unreachable-branches --branches --print-summary
