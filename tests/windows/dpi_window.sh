#!/usr/bin/env bash
# The Windows program under wine at a screen resolution: its client area, the colours at
# the probe points, and the pointers the X server shows over its controls, each from the
# game's own files, twice the size from 144 dpi up:
#   dpi_window.sh SESSION_DIR PROGRAM DPI
# The resolution is the wine prefix's LogPixels, set for the run and taken away after.
# Exit status 0: passed, 77: skipped, anything else: failed.
set -euo pipefail
SESSION=$1
PROGRAM=$2
GW_DPI=$3
# shellcheck source=tests/windows/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

ww_init "$SESSION"
dpi_key='HKCU\Control Panel\Desktop'
restore_dpi() {
    local status=$?
    wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
    ww_cleanup "$status"
}
trap restore_dpi EXIT
wine reg add "$dpi_key" /v LogPixels /t REG_DWORD /d "$GW_DPI" /f >/dev/null 2>&1 ||
    ww_fail "could not set the resolution to $GW_DPI dpi"

ww_start_game "$PROGRAM" || ww_fail "the program did not show its window"
want_width=$(gw_px 6648)
want_height=$(gw_px 4872)
echo "$GW_DPI dpi: client area at $ORIGIN_X,$ORIGIN_Y, ${CLIENT_WIDTH}x$CLIENT_HEIGHT"
[ "$CLIENT_WIDTH" = "$want_width" ] && [ "$CLIENT_HEIGHT" = "$want_height" ] ||
    ww_fail "client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT, expected ${want_width}x$want_height"

reading=$(gw_wait_slots 20 "$OPEN_SLOT") || ww_fail "slots not all open:"$'\n'"$reading"
read -r colour share <<<"$(screen_probe "dominant:$(gw_inside Command1)")"
[ "$colour" = "$BUTTON_BACK" ] && ((share >= 50)) || ww_fail "次へ shows $colour over $share%"
# Inside the slots' frame, above the strip: the frame's own background.
IFS=, read -r x y _ <<<"$(gw_rect Frame2)"
colour=$(screen_probe "pixel:$((x + $(gw_px 120))),$((y + $(gw_px 120)))")
[ "$colour" = "$WINDOW_BACK" ] || ww_fail "the slots' frame shows $colour"

# The pointer's shape at the centre of a control: "WxH XHOT,YHOT DARK LIGHT".
pointer_over() {
    local x y
    read -r x y <<<"$(gw_centre "$@")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    screen_probe cursor:
}
# The hands and drag icons: 32 pixels at the standard resolution, 64 from 144 dpi up.
side=32
((GW_DPI * 2 >= 96 * 3)) && side=64
scale=$((side / 32))
# WIDTHxHEIGHT HOTSPOT, and whether the shape is mostly dark or mostly light.
check_pointer() {
    local what=$1 size=$2 hot=$3 tone=$4 shape dark light
    shift 4
    shape=$(pointer_over "$@")
    read -r size_seen hot_seen dark light <<<"$shape"
    [ "$size_seen $hot_seen" = "$size $hot" ] || ww_fail "$what: the pointer is $shape"
    case $tone in
        light) ((light > dark)) || ww_fail "$what: the pointer is not the white hand: $shape" ;;
        dark) ((dark > light)) || ww_fail "$what: the pointer is not the black hand: $shape" ;;
    esac
    echo "  $what: $shape"
}
check_pointer "over 次へ" "${side}x$side" "$((5 * scale)),0" light Command1
check_pointer "over a name tile" "${side}x$side" "$((5 * scale)),0" dark Label1 0

# A name tile picked up shows its drag icon, held at its centre, wherever it goes.
read -r x y <<<"$(gw_centre Label1 0)"
timeout 30 xdotool mousemove "$x" "$y" mousedown 1
gw_wait_idle
timeout 30 xdotool mousemove "$((x + 3))" "$((y + 3))"
gw_wait_idle
read -r size hot _ <<<"$(screen_probe cursor:)"
[ "$size $hot" = "${side}x$side $((side / 2)),$((side / 2))" ] ||
    ww_fail "while a tile is dragged the pointer is $size with its hot spot at $hot"
echo "  dragging a tile: $size $hot"
read -r x y <<<"$(gw_centre Form17)"
timeout 30 xdotool mousemove "$x" "$y" mouseup 1
gw_wait_idle

ww_click Command5
gw_wait_exit 30 || ww_fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS after 終了"
echo "PASS"
