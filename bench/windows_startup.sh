#!/usr/bin/env bash
# Start-up to the first frame of the Windows program under wine, against a bare Win32
# window of the same size and style drawing one line of Japanese (bench/windows_baseline.cpp),
# and the program file's size:
#   bench/windows_startup.sh [ROUNDS]      (default 60)
# Builds both in build-windows-bench/ (the windows preset, Release for size as shipped),
# makes one wine session with a warm wine server on a private Xvfb display
# (tests/windows/wine_session.sh), and measures each start with bench/first_frame.cpp
# (built for this machine): from exec of `wine PROGRAM` to the first frame, the moment a
# pixel of the client area near its top-left corner shows the game's background, with the
# CPU time to it and the peak memory. Two rounds first are not counted. Each round runs the
# two once, in an order that turns every round, and the ratio is taken within the round: a
# slow moment of the machine slows both sides alike. Printed: each program's median (min to
# max), and the ratio's median over the rounds with the spread of the middle half and the
# extremes.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-60}
build="build-windows-bench"

./setup.sh windows >/dev/null
cmake --preset windows -B "$build" -DNUBERIKA_BUILD_BENCH=ON -DNUBERIKA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target nuberika_win windows_baseline >/dev/null
c++ -O2 -std=c++20 -Wall -Wextra bench/first_frame.cpp -o "$build/first_frame" -lX11

session=$PWD/$build/wine-session
trap 'tests/windows/wine_session.sh stop "$session"' EXIT
tests/windows/wine_session.sh start "$session" >/dev/null
# shellcheck source=/dev/null
source "$session/env"
[ -n "${DISPLAY:-}" ] || { echo "no display for the wine session (Debian: xvfb xauth)" >&2; exit 1; }

game=$PWD/$build/nuberika.exe
baseline=$PWD/$build/bench/windows_baseline.exe
echo "Program file: $(stat -c %s "$game") bytes ($(($(stat -c %s "$game") / 1024)) KB);" \
    "the baseline $(stat -c %s "$baseline") bytes"
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg); $(wine --version)"

# Both windows have the same frame: the pixel (8, 8) of the client area, the game's
# window background, lies at (11, 30) of the window wine shows (a 3-pixel border and a
# 22-pixel title bar at 96 dpi).
probe=(--probe "${PROBE:-11,30},ffffc0" --settle "${SETTLE_MS:-500}")
# shellcheck source=bench/paired_rounds.sh
source bench/paired_rounds.sh
names=(game baseline)
declare -A program=([game]=$game [baseline]=$baseline)
measure() { "$build/first_frame" "${probe[@]}" wine "${program[$1]}"; }
run_rounds "$rounds"

echo "Start-up under wine with a warm wine server, $rounds interleaved rounds; median (min to max)"
print_medians
echo "  game / baseline, paired by round (target: first frame at most 1.05):"
print_paired game baseline
