# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# Shared by the scripts that run the real game on a private Xvfb display and drive it with
# real X input (xdotool). Source it from bash; the caller sets the shell options. It brings
# tests/lib/processes.sh and tests/lib/game_window.sh (where the controls lie, the slots'
# colours, waiting on the game) along.
#
#   xs_require_tools            exits 77 (a skip) when Xvfb or xdotool is missing
#   xs_start_xvfb               starts Xvfb on a free display; sets DISPLAY and XAUTHORITY
#   xs_start_game PROGRAM [WRAPPER...]
#                               starts the game, through WRAPPER if given (env, valgrind);
#                               sets GAME_PID, GAME_WINDOW, ORIGIN_X/Y, GAME_WIDTH/HEIGHT
#   screen_probe QUERY...       runs the screen probe ($PROBE)
#   xs_exit_failure [WHEN]      the message for a game that ended with a status other than
#                               0: that status and the end of its output
#
# Every process started here is recorded and ended by its PID on exit, never by name.

XS_HOME=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/lib/processes.sh
source "$XS_HOME/../lib/processes.sh"
# shellcheck source=tests/lib/game_window.sh
source "$XS_HOME/../lib/game_window.sh"
XS_DIR=""
XS_XVFB_PID=""

xs_require_tools() {
    require_commands "(Debian: xvfb xauth xdotool x11-utils)" Xvfb xdotool xauth xprop timeout
}

xs_cleanup() {
    local status=${1:-$?}
    trap - EXIT INT TERM HUP
    end_process "$GAME_PID"
    end_process "$XS_XVFB_PID"
    [ -n "$XS_DIR" ] && rm -rf "$XS_DIR"
    exit "$status"
}

xs_init() {
    XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nuberika-x.XXXXXX")
    run_on_exit xs_cleanup
}

xs_start_xvfb() {
    [ -n "$XS_DIR" ] || xs_init
    local cookie fd display="" waited=0
    # A private cookie: only clients given it may use the display.
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$XS_DIR/server.auth"
    xauth -q -f "$XS_DIR/server.auth" add :0 . "$cookie"
    : >"$XS_DIR/display"
    exec {fd}>"$XS_DIR/display"
    Xvfb -displayfd "$fd" -auth "$XS_DIR/server.auth" -nolisten tcp -noreset \
        -screen 0 1024x768x24 -dpi 96 >"$XS_DIR/xvfb.log" 2>&1 &
    XS_XVFB_PID=$!
    exec {fd}>&-
    # Xvfb writes the display number it chose once it accepts connections.
    while ! display=$(grep -m1 -E '^[0-9]+$' "$XS_DIR/display" 2>/dev/null); do
        if ! kill -0 "$XS_XVFB_PID" 2>/dev/null || ((waited >= 200)); then
            log_err "Xvfb did not start:"
            cat "$XS_DIR/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$display"
    export XAUTHORITY="$XS_DIR/client.auth"
    : >"$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
    # Qt wants a private runtime folder; without one it complains on stderr.
    export XDG_RUNTIME_DIR="$XS_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    # There is no session bus on this display; without an address D-Bus would try to
    # start one of its own.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XS_DIR/no-session-bus"
    # In a sanitizer build, leaks of the system libraries behind the X11 platform are
    # theirs, not the game's.
    export LSAN_OPTIONS="suppressions=$XS_HOME/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    # The pointer starts away from where the window will open.
    xdotool mousemove 0 0
}

xs_start_game() {
    local program=$1 geometry
    shift
    "$@" "$program" >"$XS_DIR/game.log" 2>&1 &
    GAME_PID=$!
    gw_await_window '^nuberika$' "$XS_DIR/game.log" || return 1
    # Without a window manager the window keeps exactly where the program put it.
    geometry=$(xdotool getwindowgeometry --shell "$GAME_WINDOW")
    ORIGIN_X=$(sed -n 's/^X=//p' <<<"$geometry")
    ORIGIN_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
    GAME_WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    GAME_HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

xs_game_log() { cat "$XS_DIR/game.log"; }

# shellcheck disable=SC2120 # the argument is optional
xs_exit_failure() {
    printf 'the program ended with status %s%s; its output (end):\n%s' \
        "$GAME_STATUS" "${1:+ $1}" "$(tail -n 60 "$XS_DIR/game.log")"
}

screen_probe() { timeout 30 "$PROBE" "$@"; }
