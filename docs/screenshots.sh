#!/usr/bin/env bash
# Takes docs/screenshot-1x.png and docs/screenshot-2x.png: the game window under Xvfb at
# scale factor 1 and 2, with the version panel open so the picture shows as well.
# Needs a built game (./setup.sh release), Xvfb, xdotool and ImageMagick's `import`.
set -euo pipefail
cd "$(dirname "$0")/.."

shoot() {
    local scale=$1 out=$2
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        bash -c '
            set -eu
            build/app/nuberika & game=$!
            window=
            for _ in $(seq 100); do
                window=$(xdotool search --onlyvisible --class "^nuberika$" 2>/dev/null | head -1 || true)
                [ -n "$window" ] && break
                sleep 0.1
            done
            [ -n "$window" ] || { echo "the game window did not open" >&2; kill "$game"; exit 1; }
            sleep 1
            xdotool windowfocus --sync "$window" key F2
            sleep 0.5
            import -window "$window" "$1"
            kill "$game"
        ' _ "$out"
}

shoot 1 docs/screenshot-1x.png
shoot 2 docs/screenshot-2x.png
