# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# Shared by the scripts that run the real game as a native Wayland client under weston.
# Source it from bash after tests/x11/xsession.sh and xs_init; the caller defines
# fail MESSAGE, sets PROGRAM and PROBE (the screen probe), and ends weston through
# wl_cleanup in its exit trap.
#
#   wl_require_tools            exits 77 (a skip) when weston, its screenshot client or
#                               Qt's Wayland platform plugin is missing
#   start_weston BACKEND [OPTION...]
#                               starts weston (headless, x11, ...) on a socket and in a
#                               runtime folder of its own; sets WL_RUNTIME
#   start_weston_on_x           starts weston's X11 backend on the X display (xs_start_xvfb),
#                               whose seat follows the X pointer and keyboard; sets
#                               OUTPUT_X/Y, where its output lies on the X display
#   enter_window                moves the pointer into the game's window (ORIGIN_X/Y in
#                               X display places) and waits for the game to catch up
#   start_game_on_wayland [VAR=VALUE...]
#                               starts the game with Qt's Wayland platform; sets GAME_PID
#   screenshot                  weston's screenshot of its whole output; sets SHOT
#   probe QUERY...              the screen probe's answers about $SHOT
#   find_client_area            finds the game's client area in a new screenshot; sets
#                               ORIGIN_X/Y (screenshot pixels), fails until it is drawn

WESTON_PID=""
SHOT=""

wl_require_tools() {
    local missing=() plugins
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null) || plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
    [ -e "$plugins/platforms/libqwayland-generic.so" ] || missing+=("Qt's Wayland platform plugin")
    require_commands "(Debian: weston qt6-wayland)" weston weston-screenshooter -- "${missing[@]}"
}

wl_cleanup() {
    end_process "$WESTON_PID"
    WESTON_PID=""
}

# The screenshot protocol is on (--debug), which weston warns about on its error output.
start_weston() {
    local backend=$1
    shift
    WL_RUNTIME=$XS_DIR/wayland-$backend
    mkdir -m 700 "$WL_RUNTIME"
    XDG_RUNTIME_DIR=$WL_RUNTIME weston --backend="$backend-backend.so" --socket=wayland-test \
        --idle-time=0 --debug --log="$XS_DIR/weston.log" "$@" 2>>"$XS_DIR/weston.log" &
    WESTON_PID=$!
    # Ready for windows once it listens and has started its shell's client.
    weston_ready() {
        kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended at start"
        [ -S "$WL_RUNTIME/wayland-test" ] && grep -q 'launching.*weston-desktop-shell' "$XS_DIR/weston.log"
    }
    wait_for 30 weston_ready || fail "weston did not start"
}

start_weston_on_x() {
    local window="" geometry
    # weston follows the X pointer once it enters weston's window: the window is smaller
    # than the screen, and the pointer starts outside it.
    timeout 30 xdotool mousemove 1020 760
    start_weston x11 --use-pixman --width=960 --height=720
    weston_window() { window=$(xdotool search --onlyvisible --class '^weston' 2>/dev/null | head -n1) && [ -n "$window" ]; }
    wait_for 30 weston_window || fail "weston's window did not show on the X display"
    geometry=$(xdotool getwindowgeometry --shell "$window")
    OUTPUT_X=$(sed -n 's/^X=//p' <<<"$geometry")
    OUTPUT_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
}

# A pointer that enters a window only tells where it is; the game reacts to where it moves
# from there on. Moves after this one are moves in the window.
enter_window() {
    local x y
    read -r x y <<<"$(gw_centre Label3)"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    timeout 30 xdotool mousemove $((x + 1)) "$y"
    gw_wait_idle
}

start_game_on_wayland() {
    (
        export XDG_RUNTIME_DIR=$WL_RUNTIME WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
        unset DISPLAY
        exec env "$@" "$PROGRAM"
    ) >"$XS_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

# Takes weston's screenshot of its whole output into $SHOT.
screenshot() {
    local dir=$XS_DIR/shots
    rm -rf "$dir"
    mkdir "$dir"
    (cd "$dir" && XDG_RUNTIME_DIR=$WL_RUNTIME WAYLAND_DISPLAY=wayland-test timeout 20 weston-screenshooter) ||
        fail "weston-screenshooter failed"
    SHOT=$(find "$dir" -name '*.png' | head -n1)
    [ -n "$SHOT" ] || fail "weston-screenshooter wrote no picture"
}
probe() { timeout 30 "$PROBE" --image "$SHOT" "$@"; }

# The window's client area: the one rectangle in the window's background colour, which
# shows at every edge of it. Sets ORIGIN_X/Y to its place in the screenshot; fails while
# the window is not fully drawn.
find_client_area() {
    local x y w h
    screenshot
    IFS=, read -r x y w h <<<"$(probe "bbox:$WINDOW_BACK")"
    [ "$w" = 443 ] && [ "$h" = 325 ] || return 1
    ORIGIN_X=$x
    ORIGIN_Y=$y
}

