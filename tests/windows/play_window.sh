#!/usr/bin/env bash
# Plays the Windows program under wine on the wine session's Xvfb display with real X
# input, reading the screen back and the board through Microsoft Active Accessibility:
#   play_window.sh SESSION_DIR PROGRAM ACCESSIBLE_PROBE
#
# The window's title, icon, fixed size and client area; the colours at the probe points; a
# whole stage placed with digit keys (one from the keypad) over the tiles and scored;
# "次へ" opening the next stage's slots; Tab to "ヒント２", Space, a placement that disables
# the hints, and Space again going on with "次へ" rather than ending the game; a drag from
# a tile onto a slot; F1, F2 and "O K"; "終了" ending the program with status 0.
# Exit status 0: passed, 77: skipped, anything else: failed.
set -euo pipefail
SESSION=$1
PROGRAM=$2
ACCESSIBLE_PROBE=$3
# shellcheck source=tests/windows/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

# The accessible probe's line of a control: ID ROLE STATES NAME DESCRIPTION.
board() { ww_accessible list; }
# The name of the control whose line matches an awk condition on the probe's fields.
name_where() { awk -F'\t' "$1 { print \$4; exit }"; }
# The slots carry their number in their description, slot 9 listed first.
slot_name() { awk -F'\t' -v i="$1" '$5 ~ /番の枠/ { s[++n] = $4 } END { print s[n - i] }'; }
# The tiles are the last ten children, tile 9 first.
tile_name() { awk -F'\t' -v i="$1" '{ line[NR] = $4 } END { print line[NR - i] }'; }
states_of() { awk -F'\t' -v n="$1" '$4 == n { print $3; exit }'; }
range_caption() { name_where '$4 ~ /番目の書から/'; }

ww_init "$SESSION"
ww_start_game "$PROGRAM" || ww_fail "the program did not show its window"

titles=$(gw_window_titles)
[ "$titles" = $'WM_NAME ヌベリカ\n_NET_WM_NAME ヌベリカ' ] ||
    ww_fail "the window's title is not ヌベリカ in both properties:"$'\n'"$titles"
# A window of fixed size, offering moving and closing, with border, title and menu.
hints=$(xprop -id "$GAME_WINDOW" WM_NORMAL_HINTS _MOTIF_WM_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] && grep -q '= 0x3, 0x24, 0x1a, 0x0, 0x0' <<<"$hints" ||
    ww_fail "the window does not say that its size is fixed:"$'\n'"$hints"
# The game's icon, its two pictures, in the title bar and the task bar.
has_icon() { xprop -id "$GAME_WINDOW" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
wait_for 20 has_icon || ww_fail "the window has no 32 x 32 icon"
echo "window $GAME_WINDOW, client area at $ORIGIN_X,$ORIGIN_Y, ${CLIENT_WIDTH}x$CLIENT_HEIGHT"
[ "$CLIENT_WIDTH" = 443 ] && [ "$CLIENT_HEIGHT" = 325 ] ||
    ww_fail "client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT, expected 443x325 at 96 dpi"

# The colours of the first frame: the stage open, the buttons' faces, no panel.
reading=$(gw_wait_slots 20 "$OPEN_SLOT") || ww_fail "slots not all open at start:"$'\n'"$reading"
for button in Command1 Command2 Command3 Command4 Command5; do
    read -r colour share <<<"$(screen_probe "dominant:$(gw_inside "$button")")"
    [ "$colour" = "$BUTTON_BACK" ] && ((share >= 50)) ||
        ww_fail "$button shows $colour over $share% of its face"
done
[ "$(screen_probe "pixel:$((ORIGIN_X + 2)),$((ORIGIN_Y + 2))")" = "$WINDOW_BACK" ] ||
    ww_fail "the window's background is not WindowBack"
# The window has the keyboard focus once wine has passed the X server's focus on to it.
focused_on() { states_of "$1" <<<"$(board)" | grep -q focused; }
wait_for 20 focused_on 次へ || ww_fail "次へ does not have the focus at start"
caption=$(range_caption <<<"$(board)")

# Point at name tile i and press the digit of slot i: 1 for the first, 0 for the tenth,
# the fifth from the keypad with NumLock on (the pad's 5 key, KP_Begin without it).
for i in $(seq 0 9); do
    read -r x y <<<"$(gw_centre Label1 "$i")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    if ((i == 4)); then ww_key Num_Lock KP_Begin Num_Lock; else ww_key "$(((i + 1) % 10))"; fi
done
reading=$(gw_wait_slots 20 "$RIGHT" "$WRONG") || ww_fail "slots not all scored:"$'\n'"$reading"
right=$(grep -c "^$RIGHT " <<<"$reading" || true)
score=$(board | name_where '$4 ~ /問正解です/')
[ "$score" = " 10問中 ${right}問正解です" ] ||
    ww_fail "the score line reads '$score' with $right slots right on screen"
echo "stage scored: $right right; the score line reads '$score'"

# "次へ" opens the next stage's slots under a new range caption.
ww_click Command1
reading=$(gw_wait_slots 20 "$OPEN_SLOT") || ww_fail "slots not open after 次へ:"$'\n'"$reading"
on_stage() { [ "$(range_caption <<<"$(board)")" = "$1" ]; }
wait_for 20 on_stage " 11番目の書から 20番目の書まで" ||
    ww_fail "the range caption after 次へ is '$(range_caption <<<"$(board)")', was '$caption'"
echo "次へ opened stage 2"

# Tab three times from 次へ reaches ヒント２, and Space presses it.
ww_key Tab Tab Tab
wait_for 20 focused_on ヒント２ || ww_fail "three Tabs did not reach ヒント２"
ww_key space
hinted() { [ "$(slot_name 0 <<<"$(board)")" != 11 ]; }
wait_for 20 hinted || ww_fail "Space on ヒント２ gave no hint"
hinted=$(board)
# A placement disables both hints: the focus goes back to 次へ, not on to 終了.
for i in $(seq 0 9); do
    [ "$(tile_name "$i" <<<"$hinted")" != 空き ] && break
done
read -r x y <<<"$(gw_centre Label1 "$i")"
timeout 30 xdotool mousemove "$x" "$y"
gw_wait_idle
ww_key 2
hints_off() { states_of ヒント２ <<<"$(board)" | grep -q unavailable; }
wait_for 20 hints_off || ww_fail "the placement left ヒント２ enabled"
focused_on 次へ || ww_fail "the focus did not go back to 次へ"
ww_key space
wait_for 20 on_stage " 21番目の書から 30番目の書まで" ||
    ww_fail "Space after the hint did not go on with 次へ"
kill -0 "$GAME_PID" 2>/dev/null || ww_fail "Space after a hint ended the game"
echo "Space after a hint went on to stage 3"

# A drag: tile 0's name onto slot 4.
moved=$(tile_name 0 <<<"$(board)")
read -r x y <<<"$(gw_centre Label1 0)"
read -r tx ty <<<"$(gw_centre Label2 3)"
timeout 30 xdotool mousemove "$x" "$y" mousedown 1
gw_wait_idle
timeout 30 xdotool mousemove $(((x + tx) / 2)) $(((y + ty) / 2))
timeout 30 xdotool mousemove "$tx" "$ty"
gw_wait_idle
timeout 30 xdotool mouseup 1
gw_wait_idle
dropped() {
    after=$(board)
    [ "$(slot_name 3 <<<"$after")" = "$moved" ] && [ "$(tile_name 0 <<<"$after")" = 空き ]
}
wait_for 20 dropped || ww_fail "dragging $moved onto slot 4 left the slot" \
    "'$(slot_name 3 <<<"$after")', the tile '$(tile_name 0 <<<"$after")'"
echo "dragged $moved onto slot 4"

# F1 opens the help panel over the slots, F2 the version panel with its picture, "O K"
# closes it.
ww_key F1
panel_shown() {
    read -r colour share <<<"$(screen_probe "dominant:$(gw_inside Label7)")"
    [ "$colour" = "$PANEL_BACK" ] && ((share >= 50))
}
wait_for 20 panel_shown || ww_fail "F1 showed no panel: $colour $share%"
help_picture=$(screen_probe "hash:$(gw_inside Image1)")
ww_key F2
picture_changed() { [ "$(screen_probe "hash:$(gw_inside Image1)")" != "$help_picture" ]; }
wait_for 20 picture_changed || ww_fail "F2 did not show the version panel's picture"
ww_click Command8
reading=$(gw_wait_slots 20 "$OPEN_SLOT") || ww_fail "O K did not close the panel:"$'\n'"$reading"
echo "F1, F2 and O K work"

# "終了" ends the program, and it ends well.
ww_click Command5
gw_wait_exit 30 || ww_fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS after 終了"
echo "PASS"
