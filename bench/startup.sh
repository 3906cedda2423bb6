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
probe=(--probe 2,2,ffffc0 --settle "${SETTLE_MS:-500}")
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

names=(game floor baseline)
declare -A program=([game]=$game [floor]=$floor [baseline]=$baseline)
declare -A wall cpu memory
for _ in 1 2; do
    for name in "${names[@]}"; do "$first_frame" "${probe[@]}" "${program[$name]}" >/dev/null; done
done
for ((i = 0; i < rounds; ++i)); do
    for ((k = 0; k < 3; ++k)); do
        name=${names[(i + k) % 3]}
        read -r w c m < <("$first_frame" "${probe[@]}" "${program[$name]}")
        wall[$name]+="$w "
        cpu[$name]+="$c "
        memory[$name]+="$m "
    done
done

# median min max of a list of numbers
stats() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.2f %.2f %.2f", m, v[1], v[NR] }'; }
# median, quartiles and extremes of the round-by-round ratios of two lists
paired() { paste <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) |
    awk '{ print $1 / $2 }' | sort -g | awk '
    { v[NR] = $1 }
    function at(q,  p) { p = 1 + q * (NR - 1); return v[int(p)] + (p - int(p)) * (v[int(p) + 1] - v[int(p)]) }
    END { printf "%.3f (middle half %.3f to %.3f, all %.3f to %.3f)", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'; }

echo "Start-up under Xvfb, $rounds interleaved rounds; median (min to max)"
for name in "${names[@]}"; do
    read -r wm wl wh <<<"$(stats "${wall[$name]}")"
    read -r cm cl ch <<<"$(stats "${cpu[$name]}")"
    read -r mm ml mh <<<"$(stats "${memory[$name]}")"
    awk -v n="$name" -v wm="$wm" -v wl="$wl" -v wh="$wh" -v cm="$cm" -v cl="$cl" -v ch="$ch" \
        -v mm="$mm" -v ml="$ml" -v mh="$mh" 'BEGIN {
        printf "  %-9s first frame %6.1f ms (%.1f to %.1f)  CPU to it %6.1f ms (%.1f to %.1f)  peak RSS %5.1f MiB (%.1f to %.1f)\n",
               n, wm, wl, wh, cm, cl, ch, mm / 1024, ml / 1024, mh / 1024 }'
done
for other in floor baseline; do
    echo "  game / $other, paired by round:"
    echo "    first frame $(paired "${wall[game]}" "${wall[$other]}")"
    echo "    CPU to it   $(paired "${cpu[game]}" "${cpu[$other]}")"
    echo "    peak RSS    $(paired "${memory[game]}" "${memory[$other]}")"
done
