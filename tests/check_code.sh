#!/usr/bin/env bash
# The project's own C++ code, checked as ./test.sh does: formatted as .clang-format says
# (clang-format in dry-run mode), and clean of every finding of the checks in .clang-tidy,
# run over the translation units of a build's compilation database.
#   tests/check_code.sh [BUILD_DIR]     (default build/, which ./setup.sh release makes)
# Fails, listing what it found, on a file that is not formatted or on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Not formatted as .clang-format says; clang-format -i FILE formats a file." >&2
    exit 1
fi
echo "clang-format: ${#sources[@]} files formatted"

[ -f "$build/compile_commands.json" ] || {
    echo "no $build/compile_commands.json: configure a build first (./setup.sh release)" >&2
    exit 2
}
# The project's own translation units in the database: not the generated ones (moc,
# resources) and not GoogleTest's.
mapfile -t units < <(git ls-files '*.cpp' | while read -r f; do
    grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"
done)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$build" -quiet "${units[@]}" >"$log" 2>&1 || true
# Without its colour codes.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" | sort -u || true)
if [ -n "$findings" ]; then
    echo "clang-tidy found:" >&2
    echo "$findings" >&2
    exit 1
fi
if grep -q 'Error while processing' "$log"; then
    grep -B3 'Error while processing' "$log" >&2
    exit 1
fi
echo "clang-tidy: ${#units[@]} translation units, no finding"
