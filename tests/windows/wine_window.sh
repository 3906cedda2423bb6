# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# Shared by the scripts that run the Windows program under wine on the wine session's Xvfb
# display (tests/windows/wine_session.sh) and drive it with real X input (xdotool). Source
# it from bash; the caller sets the shell options. It brings tests/lib/processes.sh and
# tests/lib/game_window.sh (where the controls lie, at the resolution in GW_DPI, the
# slots' colours, waiting on the program) along.
#
#   ww_init SESSION_DIR         the session's environment; exits 77 (a skip) where there is
#                               no wine, no display or a tool missing
#   ww_start_game EXE           starts the program; sets GAME_PID, GAME_WINDOW, and the
#                               client area ORIGIN_X/Y, CLIENT_WIDTH/HEIGHT, from the
#                               window's background colour on screen
#   screen_probe QUERY...       reads the screen (screen_probe.py)
#   ww_click NAME [INDEX]       moves the pointer to a control and clicks it
#   ww_key KEY...               presses and releases keys in the window (xdotool names)
#   ww_accessible ARGS...       runs the accessible probe (accessible_probe.exe)
#   ww_fail MESSAGE             reports a failure with a screenshot and the program's output
#
# Every process started here is recorded and ended by its PID on exit, never by name.

WW_HOME=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/lib/processes.sh
source "$WW_HOME/../lib/processes.sh"
GW_IDLE_STEP=0.05
# shellcheck source=tests/lib/game_window.sh
source "$WW_HOME/../lib/game_window.sh"
WW_DIR=""
ACCESSIBLE_PROBE=${ACCESSIBLE_PROBE:-}

# Ends what the script started; the exit status is the one given, or the script's own.
ww_cleanup() {
    local status=${1:-$?}
    trap - EXIT INT TERM HUP
    end_process "$GAME_PID"
    [ -n "$WW_DIR" ] && rm -rf "$WW_DIR"
    exit "$status"
}

ww_init() {
    local session=$1
    if [ ! -f "$session/env" ]; then
        echo "SKIP: $(cat "$session/unavailable" 2>/dev/null || echo "no wine session in $session")"
        exit 77
    fi
    if [ -f "$session/no-display" ]; then
        echo "SKIP: $(cat "$session/no-display")"
        exit 77
    fi
    # python3 reads the screen.
    require_commands "(Debian: xdotool x11-utils python3)" xdotool xprop timeout /usr/bin/python3
    # shellcheck source=/dev/null
    source "$session/env"
    WW_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nuberika-wine.XXXXXX")
    run_on_exit ww_cleanup
    # The pointer starts away from where the window will open.
    xdotool mousemove 0 0
}

screen_probe() { timeout 30 /usr/bin/python3 "$WW_HOME/screen_probe.py" "$@"; }

ww_game_log() { cat "$WW_DIR/game.log" 2>/dev/null; }

ww_fail() {
    log_err "FAIL: $*"
    local shot
    shot=$PWD/$(basename "$0" .sh)_failure.png
    screen_probe "save:$shot" >/dev/null 2>&1 && log_err "screenshot: $shot"
    if [ -s "$WW_DIR/game.log" ]; then
        log_err "the program's output:"
        ww_game_log >&2
    fi
    exit 1
}

# The client area is where the window's background shows: all around the frames and the
# buttons, so its bounding box on an otherwise dark screen is the client area itself.
ww_find_client() {
    local box
    box=$(screen_probe "bbox:$WINDOW_BACK") || return 1
    [ "$box" != none ] || return 1
    IFS=, read -r ORIGIN_X ORIGIN_Y CLIENT_WIDTH CLIENT_HEIGHT <<<"$box"
}

ww_start_game() {
    local program=$1
    wine "$program" >"$WW_DIR/game.log" 2>&1 &
    GAME_PID=$!
    gw_await_window '^nuberika\.exe$' "$WW_DIR/game.log" || return 1
    wait_for 30 ww_find_client || {
        log_err "the window's background never showed"
        return 1
    }
    # Keys reach the window only once it has the X input focus.
    xdotool windowfocus --sync "$GAME_WINDOW"
}

ww_click() {
    local x y
    read -r x y <<<"$(gw_centre "$@")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    timeout 30 xdotool click 1
    gw_wait_idle
}

ww_key() {
    timeout 30 xdotool key "$@"
    gw_wait_idle
}

ww_accessible() {
    [ -n "$ACCESSIBLE_PROBE" ] || {
        log_err "ACCESSIBLE_PROBE is not set"
        return 1
    }
    timeout 30 wine "$ACCESSIBLE_PROBE" "$@" 2>>"$WW_DIR/probe.log"
}
