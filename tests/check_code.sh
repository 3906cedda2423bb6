#!/usr/bin/env bash
# The project's own C++ code, checked as ./test.sh does: formatted as .clang-format says
# (clang-format in dry-run mode), and clean of every finding of the checks in .clang-tidy,
# run over the translation units of a build's compilation database.
#   tests/check_code.sh [BUILD_DIR] [WINDOWS_BUILD_DIR]
# BUILD_DIR defaults to build/, which ./setup.sh release makes. WINDOWS_BUILD_DIR, where
# given (./setup.sh windows makes build-windows/), adds the sources that only the Windows
# build compiles, checked as compiled for Windows.
# Fails, listing what it found, on a file that is not formatted or on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
windows_build=${2:-}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Not formatted as .clang-format says; clang-format -i FILE formats a file." >&2
    exit 1
fi
echo "clang-format: ${#sources[@]} files formatted"

for dir in "$build" $windows_build; do
    [ -f "$dir/compile_commands.json" ] || {
        echo "no $dir/compile_commands.json: configure a build first (./setup.sh release, ./setup.sh windows)" >&2
        exit 2
    }
done
# The project's own translation units in a database: not the generated ones (moc,
# resources) and not GoogleTest's.
units_of() {
    git ls-files '*.cpp' | while read -r f; do
        grep -q "\"file\": \"$PWD/$f\"" "$1/compile_commands.json" && echo "$f"
    done
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

mapfile -t units < <(units_of "$build")
run-clang-tidy -p "$build" -quiet "${units[@]}" >"$log" 2>&1 || true
checked=${#units[@]}

if [ -n "$windows_build" ]; then
    # Only what the first build did not check: the Windows window and its tests.
    mapfile -t windows_units < <(comm -13 <(printf '%s\n' "${units[@]}" | sort) \
        <(units_of "$windows_build" | sort))
    # clang-tidy parses the cross-compiler's command lines as clang would, told the target;
    # clang does not find the C++ library of Debian's mingw-w64 GCC by itself (its folder
    # is named 12-posix, which clang takes for no version), so its folders are given as
    # the compiler lists them.
    compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$windows_build/CMakeCache.txt")
    extra=(-extra-arg=--target=x86_64-w64-mingw32)
    while read -r dir; do
        extra+=("-extra-arg=-isystem$dir")
    done < <("$compiler" -E -x c++ -v - </dev/null 2>&1 |
        sed -n '/#include <...> search starts here:/,/End of search list/s/^ //p' | grep '/c++')
    if ((${#windows_units[@]})); then
        run-clang-tidy -p "$windows_build" -quiet "${extra[@]}" "${windows_units[@]}" >>"$log" 2>&1 || true
        checked=$((checked + ${#windows_units[@]}))
    fi
fi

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
echo "clang-tidy: $checked translation units, no finding"
