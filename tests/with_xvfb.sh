#!/usr/bin/env bash
# Runs a command on a private Xvfb server (96 dpi, black root window):
#   with_xvfb.sh COMMAND [ARGS...]
# Other sessions on the same machine start and clean up X servers of their own, low
# display numbers first (`xvfb-run -a` counts up from 99); this one takes a random free
# number from 300 to 999 and waits until the server says it is ready (-displayfd). With
# -noreset the server does not reset whenever its last client goes, which would refuse
# the next program started in that moment.
set -euo pipefail
dir=$(mktemp -d)
server=
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$dir"' EXIT

for _ in $(seq 20); do
    n=$((300 + RANDOM % 700))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$dir/display"
    Xvfb ":$n" -displayfd 3 -br -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$dir/display" 2>"$dir/log" &
    server=$!
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$dir/display" ] && break
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
done
[ -n "$server" ] || { echo "could not start Xvfb" >&2; cat "$dir/log" >&2; exit 1; }

export DISPLAY=:$n
"$@"
