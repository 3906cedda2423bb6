#!/usr/bin/env bash
# Instructions each program runs from its start to the end of its first frame, counted by
# valgrind's callgrind: a figure that the machine's load cannot move.
#   instructions.sh PROGRAM...
# Run it under an X server (bench/run.sh uses Xvfb). Callgrind writes the count so far when
# the program leaves QBackingStore::flush for the first time, that is when the first frame
# has gone to the X server; the program is then ended. Prints "NAME INSTRUCTIONS" a line.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
dir=$(mktemp -d)
XDG_RUNTIME_DIR=$dir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT

run=0
for program in "$@"; do
    run=$((run + 1))
    out=$dir/$run.out
    valgrind --tool=callgrind --dump-after='QBackingStore::flush*' --callgrind-out-file="$out" \
        "$program" >/dev/null 2>"$dir/valgrind.log" &
    pid=$!
    waited=0
    until [ -s "$out.1" ]; do
        if ! kill -0 "$pid" 2>/dev/null || ((waited >= 1200)); then
            echo "instructions.sh: $program showed no frame under callgrind within 120 s:" >&2
            cat "$dir/valgrind.log" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    # The dump is complete once its totals line is written.
    until grep -q '^totals:' "$out.1" 2>/dev/null; do sleep 0.1; done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    echo "$(basename "$program") $(sed -n 's/^totals: *//p' "$out.1")"
done
