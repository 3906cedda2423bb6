#!/usr/bin/env bash
# Start-up to first frame and peak memory of the game against its two floors, in one X
# session, interleaved round by round:
#   startup.sh GAME FLOOR BASELINE FIRST_FRAME [ROUNDS]
# FLOOR draws the game's very first frame from a recording (bench/floor.cpp): the cost of
# the pixels themselves. BASELINE is a bare window drawing one line of the game's text
# (bench/baseline.cpp): the cost of any Qt program showing Japanese. Run it under an X
# server with a black root window (bench/run.sh uses Xvfb -br). Each measurement is one
# first_frame run (see first_frame.cpp); two rounds first are not counted, so that all
# start from a warm file cache. Each round runs the three once, in an order that turns
# every round, and the ratios are taken within the round: a slow moment of the machine
# slows both sides of a ratio alike. Printed: each program's median (min to max), and each
# ratio's median over the rounds with the spread of the middle half and the extremes.
set -euo pipefail
game=$1 floor=$2 baseline=$3 first_frame=$4 rounds=${5:-60}
# The pixel (2, 2) of all three windows is the game's window background.
probe=(--probe "2,2,ffffc0" --settle "${SETTLE_MS:-500}")
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# shellcheck source=bench/paired_rounds.sh
source "$(dirname "$0")/paired_rounds.sh"
names=(game floor baseline)
declare -A program=([game]=$game [floor]=$floor [baseline]=$baseline)
measure() { "$first_frame" "${probe[@]}" "${program[$1]}"; }
run_rounds "$rounds"

echo "Start-up under Xvfb, $rounds interleaved rounds; median (min to max)"
print_medians
for other in floor baseline; do
    echo "  game / $other, paired by round:"
    print_paired game "$other"
done
