#!/usr/bin/env bash
# The real program as a native Wayland client (Qt's Wayland platform) under weston.
#   run_under_weston.sh PROGRAM SCREEN_PROBE
#
# 1. Under weston's headless backend: the window asks for its title ヌベリカ, its app id,
#    and the fixed size 443 x 325 (as least and greatest size), attaches buffers, and the
#    compositor's own screenshot shows the board of stage 1: a client area of exactly
#    443 x 325 in the window's background colour, the ten slots open, the caption and
#    names written.
# 2. The headless backend has no seat, so nothing can be typed or clicked there. Under
#    weston's X11 backend, whose seat takes its pointer and keyboard from the X window
#    weston draws into (on a private Xvfb display, driven with xdotool), a whole stage is
#    played with real Wayland input: point at each name and press its slot's digit, see
#    every slot scored; "次へ" opens the next stage; a name dragged onto a slot lands
#    there; "終了" ends the program with status 0.
# Exit status 0: passed, 77: skipped (a tool missing), anything else: failed.
# On a failure the last screenshot is left as weston_failure.png in the working folder.
set -euo pipefail
PROGRAM=$1
PROBE=$2
# shellcheck source=tests/x11/xsession.sh
source "$(dirname "$0")/../x11/xsession.sh"
# shellcheck source=tests/wayland/weston_session.sh
source "$(dirname "$0")/weston_session.sh"

wl_require_tools
xs_require_tools

weston_cleanup() {
    local status=$?
    end_process "$GAME_PID"
    GAME_PID=""
    wl_cleanup
    xs_cleanup "$status"
}
xs_init
trap weston_cleanup EXIT
# Qt's programs want a private runtime folder; the Wayland runs get one each.
export XDG_RUNTIME_DIR=$XS_DIR/runtime-probe
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
    log_err "FAIL: $*"
    [ -n "$SHOT" ] && cp "$SHOT" "$PWD/weston_failure.png" && log_err "screenshot: $PWD/weston_failure.png"
    [ -n "$GAME_PID" ] && { log_err "the game's output so far (end):"; tail -n 30 "$XS_DIR/game.log" >&2; }
    [ -f "$XS_DIR/weston.log" ] && { log_err "weston's log (end):"; tail -n 20 "$XS_DIR/weston.log" >&2; }
    exit 1
}

# One line per slot: its commonest colour inside the border and its share.
slot_colours() { gw_slot_colours probe; }
all_slots() {
    screenshot
    slot_colours | gw_slots_show "$@"
}

# Whether a control shows something besides its background: text drawn on it.
written() {
    local share
    share=$(probe "dominant:$(gw_inside "$@")" | cut -d' ' -f2)
    ((share < 97))
}

echo "1. weston's headless backend"
start_weston headless --use-pixman --width=1024 --height=768
start_game_on_wayland WAYLAND_DEBUG=client
drawn() { grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$XS_DIR/game.log" && find_client_area; }
wait_for 60 drawn || fail "the window was not drawn with a 443 x 325 client area within 60 s"
requests=$(grep -E ' -> (xdg_toplevel@[0-9]+\.set_(title|app_id|min_size|max_size)|wl_surface@[0-9]+\.attach)' \
    "$XS_DIR/game.log" | sed -E 's/^.* -> [a-z_]+@[0-9]+\.//' | sort -u)
for want in 'set_title("ヌベリカ")' 'set_app_id("org.example.Nuberika")' \
    'set_min_size(443, 325)' 'set_max_size(443, 325)'; do
    grep -qxF "$want" <<<"$requests" || fail "the window did not ask for $want; it asked for:"$'\n'"$requests"
done
attached=$(grep -c 'attach(wl_buffer@' "$XS_DIR/game.log")
echo "   asked for: $(grep -E '^set_' <<<"$requests" | tr '\n' ' ')"
echo "   buffers attached: $attached; client area 443x325 at $ORIGIN_X,$ORIGIN_Y of the output"
wait_for 20 all_slots "$OPEN_SLOT" || fail "the ten slots are not shown open:"$'\n'"$(slot_colours)"
written Label3 || fail "no range caption drawn"
written Label5 || fail "no score line drawn"
for i in $(seq 0 9); do written Label1 "$i" || fail "name tile $i shows no name"; done
echo "   the board of stage 1 is drawn: slots open, caption, score line and ten names"
end_process "$GAME_PID"
GAME_PID=""
wl_cleanup

echo "2. weston's X11 backend, with real input"
xs_start_xvfb
start_weston_on_x
start_game_on_wayland
wait_for 60 find_client_area || fail "the window was not drawn within 60 s"
wait_for 20 all_slots "$OPEN_SLOT" || fail "the ten slots are not shown open:"$'\n'"$(slot_colours)"
# xdotool works in places on the X display, where weston's output lies at its window's
# place; the screen probe in places in weston's screenshots.
SHOT_X=$ORIGIN_X
SHOT_Y=$ORIGIN_Y
to_screen() { ORIGIN_X=$((SHOT_X + OUTPUT_X)) ORIGIN_Y=$((SHOT_Y + OUTPUT_Y)); }
to_shot() { ORIGIN_X=$SHOT_X ORIGIN_Y=$SHOT_Y; }
to_screen
enter_window

for i in $(seq 0 9); do
    to_screen
    read -r x y <<<"$(gw_centre Label1 "$i")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    timeout 30 xdotool key "$(((i + 1) % 10))"
    gw_wait_idle
done
to_shot
wait_for 20 all_slots "$RIGHT" "$WRONG" || fail "slots not all scored after ten digit keys:"$'\n'"$(slot_colours)"
right=$(slot_colours | grep -c "^$RIGHT " || true)
echo "   a stage played with the pointer and digit keys: $right right, $((10 - right)) wrong"

to_screen
read -r x y <<<"$(gw_centre Command1)"
timeout 30 xdotool mousemove "$x" "$y" click 1
to_shot
wait_for 20 all_slots "$OPEN_SLOT" || fail "slots not open after 次へ:"$'\n'"$(slot_colours)"
echo "   次へ opened the next stage"

screenshot
to_shot
empty_slot=$(probe "hash:$(gw_inside Label2 0)")
to_screen
read -r x y <<<"$(gw_centre Label1 0)"
read -r tx ty <<<"$(gw_centre Label2 0)"
timeout 30 xdotool mousemove "$x" "$y" mousedown 1
gw_wait_idle
timeout 30 xdotool mousemove $(((x + tx) / 2)) $(((y + ty) / 2))
gw_wait_idle
timeout 30 xdotool mousemove "$tx" "$ty"
gw_wait_idle
timeout 30 xdotool mouseup 1
gw_wait_idle
# The compositor draws the pointer into its screenshots: out of the way with it.
timeout 30 xdotool mousemove $((OUTPUT_X + 2)) $((OUTPUT_Y + 2))
gw_wait_idle
to_shot
slot_changed() {
    screenshot
    [ "$(probe "hash:$(gw_inside Label2 0)")" != "$empty_slot" ]
}
wait_for 20 slot_changed || fail "the name dragged from tile 0 did not land on slot 0"
echo "   a name dragged onto a slot landed there"

to_screen
enter_window
read -r x y <<<"$(gw_centre Command5)"
timeout 30 xdotool mousemove "$x" "$y" click 1
gw_wait_exit 30 || fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || fail "$(xs_exit_failure "after 終了")"
echo "   終了 ended the program with status 0"
echo "PASS"
