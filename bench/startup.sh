#!/usr/bin/env bash
# Start-up to first frame and peak memory of the game against the baseline window, in
# one X session, alternating the two:
#   startup.sh GAME BASELINE FIRST_FRAME [RUNS]
# Run it under an X server with a black root window (bench/run.sh uses Xvfb -br). Each
# run is one first_frame measurement (see first_frame.cpp); two runs of each are made
# first and not counted, so that both start from a warm file cache. The order within a
# round swaps every round, so that neither program always follows the other.
set -euo pipefail
game=$1 baseline=$2 first_frame=$3 runs=${4:-20}
# The pixel (2, 2) of both windows is the game's window background.
probe=(--probe 2,2,ffffc0 --settle "${SETTLE_MS:-500}")
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

declare -A times memory
measure() { # name program
    local line
    line=$("$first_frame" "${probe[@]}" "$2")
    times[$1]+="${line% *} "
    memory[$1]+="${line#* } "
}

for _ in 1 2; do
    "$first_frame" "${probe[@]}" "$game" >/dev/null
    "$first_frame" "${probe[@]}" "$baseline" >/dev/null
done
for ((i = 0; i < runs; ++i)); do
    if ((i % 2 == 0)); then
        measure game "$game"
        measure baseline "$baseline"
    else
        measure baseline "$baseline"
        measure game "$game"
    fi
done

# median min max of a list of numbers
stats() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.2f %.2f %.2f", m, v[1], v[NR] }'; }

echo "Start-up under Xvfb, $runs runs of each, alternating; median (min to max)"
{
    echo "game $(stats "${times[game]}") $(stats "${memory[game]}")"
    echo "baseline $(stats "${times[baseline]}") $(stats "${memory[baseline]}")"
} | awk -v target=1.10 '
    { name[NR] = $1; t[NR] = $2; t0[NR] = $3; t1[NR] = $4; m[NR] = $5; m0[NR] = $6; m1[NR] = $7
      printf "  %-9s first frame %7.1f ms (%.1f to %.1f)   peak RSS %5.1f MiB (%.1f to %.1f)\n",
             $1, $2, $3, $4, $5 / 1024, $6 / 1024, $7 / 1024 }
    END { printf "  ratio game/baseline of the medians: time %.3f, peak memory %.3f (target: at most %.2f)\n",
                 t[1] / t[2], m[1] / m[2], target }'
