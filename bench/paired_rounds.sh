# shellcheck shell=bash disable=SC2154  # names is the caller's
# The start-up benchmarks' interleaved rounds and their figures. Source it from bash; the
# caller sets the array names (the programs' names, the game first) and defines
# measure NAME, which starts that program once and prints "WALL_MS CPU_MS PEAK_RSS_KIB"
# (a bench/first_frame run).
#
#   run_rounds ROUNDS           two rounds first that are not counted, so that all start
#                               from a warm file cache, then ROUNDS rounds, each measuring
#                               every program once in an order that turns every round
#   print_medians               a line a program: each figure's median (min to max)
#   print_paired A B            A's figures over B's, paired by round: their medians with
#                               the spread of the middle half and the extremes
#
# The ratios are taken within a round: a slow moment of the machine slows both sides of a
# ratio alike.

declare -A wall cpu memory

run_rounds() {
    local rounds=$1 count=${#names[@]} i k name w c m
    for _ in 1 2; do
        for name in "${names[@]}"; do measure "$name" >/dev/null; done
    done
    for ((i = 0; i < rounds; ++i)); do
        for ((k = 0; k < count; ++k)); do
            name=${names[(i + k) % count]}
            read -r w c m < <(measure "$name")
            wall[$name]+="$w "
            cpu[$name]+="$c "
            memory[$name]+="$m "
        done
    done
}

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

print_medians() {
    local name wm wl wh cm cl ch mm ml mh
    for name in "${names[@]}"; do
        read -r wm wl wh <<<"$(stats "${wall[$name]}")"
        read -r cm cl ch <<<"$(stats "${cpu[$name]}")"
        read -r mm ml mh <<<"$(stats "${memory[$name]}")"
        awk -v n="$name" -v wm="$wm" -v wl="$wl" -v wh="$wh" -v cm="$cm" -v cl="$cl" -v ch="$ch" \
            -v mm="$mm" -v ml="$ml" -v mh="$mh" 'BEGIN {
            printf "  %-9s first frame %6.1f ms (%.1f to %.1f)  CPU to it %6.1f ms (%.1f to %.1f)  peak RSS %5.1f MiB (%.1f to %.1f)\n",
                   n, wm, wl, wh, cm, cl, ch, mm / 1024, ml / 1024, mh / 1024 }'
    done
}

print_paired() {
    echo "    first frame $(paired "${wall[$1]}" "${wall[$2]}")"
    echo "    CPU to it   $(paired "${cpu[$1]}" "${cpu[$2]}")"
    echo "    peak RSS    $(paired "${memory[$1]}" "${memory[$2]}")"
}
