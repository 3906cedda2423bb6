#!/usr/bin/env bash
# Runs a command on a private Xvfb server (96 dpi, black root window):
#   with_xvfb.sh COMMAND [ARGS...]
# The server picks a free display number itself (-displayfd), so that several of these,
# or other X servers started at the same time, never end up sharing one display the way
# two racing `xvfb-run -a` can.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
    sleep 0.05
done
[ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n1 "$dir/display")
export DISPLAY
"$@"
