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

declare -A times cpu memory
measure() { # name program
    local wall used rss
    read -r wall used rss < <("$first_frame" "${probe[@]}" "$2")
    times[$1]+="$wall "
    cpu[$1]+="$used "
    memory[$1]+="$rss "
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
    echo "game $(stats "${times[game]}") $(stats "${cpu[game]}") $(stats "${memory[game]}")"
    echo "baseline $(stats "${times[baseline]}") $(stats "${cpu[baseline]}") $(stats "${memory[baseline]}")"
} | awk -v target=1.10 '
    { t[NR] = $2; c[NR] = $5; m[NR] = $8
      printf "  %-9s first frame %6.1f ms (%.1f to %.1f)  CPU to it %6.1f ms (%.1f to %.1f)  peak RSS %5.1f MiB (%.1f to %.1f)\n",
             $1, $2, $3, $4, $5, $6, $7, $8 / 1024, $9 / 1024, $10 / 1024 }
    END { printf "  ratio game/baseline of the medians: time %.3f, peak memory %.3f (target: at most %.2f); CPU to first frame %.3f\n",
                 t[1] / t[2], m[1] / m[2], target, c[1] / c[2] }'
