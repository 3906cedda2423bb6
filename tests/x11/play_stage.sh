#!/usr/bin/env bash
# Plays one whole stage of the real program on a private Xvfb display with real X input,
# then goes on with "次へ" and quits with "終了".
#   play_stage.sh PROGRAM SCREEN_PROBE
# Exit status 0: passed, 77: skipped (Xvfb or xdotool missing), anything else: failed.
# On a failure the last screenshot is left as play_stage_failure.png in the working folder.
set -euo pipefail
PROGRAM=$1
PROBE=$2
# shellcheck source=tests/x11/xsession.sh
source "$(dirname "$0")/xsession.sh"

fail() {
    log_err "FAIL: $*"
    screen_probe "save:$PWD/play_stage_failure.png" >/dev/null 2>&1 &&
        log_err "screenshot: $PWD/play_stage_failure.png"
    if [ -n "$GAME_PID" ]; then
        log_err "the game's output so far:"
        xs_game_log >&2
    fi
    exit 1
}

xs_require_tools
xs_start_xvfb
# As on a system where no locale was ever set: the title must come out right all the same.
xs_start_game "$PROGRAM" env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE
titles=$(gw_window_titles)
[ "$titles" = $'WM_NAME ヌベリカ\n_NET_WM_NAME ヌベリカ' ] ||
    fail "the window's title, with no locale set, is not ヌベリカ in both properties:"$'\n'"$titles"
# A window of fixed size: the same least and greatest size, and Motif hints that offer
# moving and closing (functions 0x24), with border, title and menu (decorations 0x1a).
hints=$(xprop -id "$GAME_WINDOW" WM_NORMAL_HINTS _MOTIF_WM_HINTS)
grep -q 'minimum size: 443 by 325' <<<"$hints" && grep -q 'maximum size: 443 by 325' <<<"$hints" &&
    grep -q '= 0x3, 0x24, 0x1a, 0x0, 0x0' <<<"$hints" ||
    fail "the window does not say that its size is fixed:"$'\n'"$hints"
echo "display $DISPLAY, window $GAME_WINDOW at $ORIGIN_X,$ORIGIN_Y, ${GAME_WIDTH}x$GAME_HEIGHT"
if [ "$GAME_WIDTH" != 443 ] || [ "$GAME_HEIGHT" != 325 ]; then
    fail "client area ${GAME_WIDTH}x$GAME_HEIGHT, expected 443x325 at 96 dpi"
fi

# The stage opens with all ten slots waiting for a name.
reading=$(gw_wait_slots 30 "$OPEN_SLOT") || fail "slots not all open at start:"$'\n'"$reading"
caption=$(screen_probe "hash:$(gw_rect Label3)")

# Point at name tile i and press the digit of slot i: 1 for the first, 0 for the tenth.
# A player points, then presses; so does this, one tile at a time. Sent all at once to a
# program that lags behind, a pointer move followed by a key and a further move can reach
# the game too late for its key.
for i in $(seq 0 9); do
    read -r x y <<<"$(gw_centre Label1 "$i")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    timeout 30 xdotool key "$(((i + 1) % 10))"
    gw_wait_idle
done

# The tenth name scores the stage: every slot turns right or wrong.
reading=$(gw_wait_slots 20 "$RIGHT" "$WRONG") || fail "slots not all scored:"$'\n'"$reading"
right=$(grep -c "^$RIGHT " <<<"$reading" || true)
echo "stage scored: $right right, $((10 - right)) wrong"

# "次へ" sets up the next stage: slots open again under a new range caption.
read -r x y <<<"$(gw_centre Command1)"
timeout 30 xdotool mousemove "$x" "$y" click 1
reading=$(gw_wait_slots 20 "$OPEN_SLOT") || fail "slots not open after 次へ:"$'\n'"$reading"
[ "$(screen_probe "hash:$(gw_rect Label3)")" != "$caption" ] ||
    fail "the range caption did not change after 次へ"
echo "次へ opened the next stage"

# "終了" ends the program, and it ends well.
read -r x y <<<"$(gw_centre Command5)"
timeout 30 xdotool mousemove "$x" "$y" click 1
gw_wait_exit 30 || fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || fail "the program ended with status $GAME_STATUS after 終了"$'\n'"$(xs_game_log)"
if [ -s "$XS_DIR/game.log" ]; then
    echo "the program's output:"
    xs_game_log
fi
echo "PASS"
