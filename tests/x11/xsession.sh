# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# Shared by the scripts that run the real game on a private Xvfb display and drive it with
# real X input (xdotool). Source it from bash; the caller sets the shell options.
#
#   xs_require_commands HINT TOOL... [-- MISSING...]
#                               exits 77 (a skip) when a TOOL is not installed or anything
#                               is named as MISSING; HINT says which packages hold them
#   xs_require_tools            exits 77 (a skip) when Xvfb or xdotool is missing
#   wait_for SECONDS COMMAND... waits for COMMAND to succeed
#   xs_start_xvfb               starts Xvfb on a free display; sets DISPLAY and XAUTHORITY
#   xs_start_game PROGRAM [WRAPPER...]
#                               starts the game, through WRAPPER if given (env, valgrind);
#                               sets GAME_PID, GAME_WINDOW, ORIGIN_X/Y, GAME_WIDTH/HEIGHT
#   xs_window_titles            the window's title in WM_NAME and in _NET_WM_NAME
#   xs_rect NAME [INDEX]        screen rectangle "x,y,w,h" of a control of the window
#                               (Form17, Frame1, Label2 3, Command5, ...)
#   xs_centre NAME [INDEX]      prints "x y", the centre of that rectangle
#   xs_probe QUERY...           runs the screen probe ($PROBE)
#   xs_inside NAME [INDEX]      the rectangle "x,y,w,h" inside that control's border
#   xs_slot_queries             the probe's queries for the commonest colour inside each of
#                               the ten slots, one a line
#   xs_slot_colours [PROBE]     one line per slot, "rrggbb PERCENT", as PROBE (xs_probe
#                               unless given) answers those queries
#   xs_slots_show COLOUR...     whether the slot colours on its input show all ten slots
#                               in one of the COLOURs
#   xs_exit_failure [WHEN]      the message for a game that ended with a status other than
#                               0: that status and the end of its output
#   xs_wait_idle                waits until the game has handled what it was sent
#   xs_wait_game_exit SECONDS   waits for the game to end; sets GAME_STATUS
#
# Every process started here is recorded and ended by its PID on exit, never by name.

XS_HOME=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
XS_TWIPS_PER_PIXEL=15 # the display runs at 96 dpi
XS_DIR=""
XS_XVFB_PID=""
GAME_PID=""
GAME_STATUS=""

xs_log() { printf '%s\n' "$*" >&2; }

# What follows "--" is missing already: things other than commands the caller looked for.
xs_require_commands() {
    local hint=$1 item commands=yes missing=()
    shift
    for item in "$@"; do
        if [ "$item" = -- ]; then
            commands=""
        elif [ -z "$commands" ] || ! command -v "$item" >/dev/null 2>&1; then
            missing+=("$item")
        fi
    done
    if ((${#missing[@]})); then
        echo "SKIP: ${missing[*]} not installed; ./setup.sh installs them $hint"
        exit 77
    fi
}

xs_require_tools() {
    xs_require_commands "(Debian: xvfb xauth xdotool x11-utils)" Xvfb xdotool xauth xprop timeout
}

# Waits up to LIMIT seconds for COMMAND to succeed.
wait_for() {
    local limit=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        ((tries < limit * 10)) || return 1
        sleep 0.1
    done
}

# Ends one process we started: politely, then for good. Never a broad kill.
xs_end_process() {
    local pid=$1 waited=0
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || {
        wait "$pid" 2>/dev/null || true
        return 0
    }
    kill -TERM "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && ((waited < 50)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

xs_cleanup() {
    local status=${1:-$?}
    trap - EXIT INT TERM HUP
    xs_end_process "$GAME_PID"
    xs_end_process "$XS_XVFB_PID"
    [ -n "$XS_DIR" ] && rm -rf "$XS_DIR"
    exit "$status"
}

xs_init() {
    XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nuberika-x.XXXXXX")
    trap xs_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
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
            xs_log "Xvfb did not start:"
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
    local program=$1 geometry waited=0
    shift
    "$@" "$program" >"$XS_DIR/game.log" 2>&1 &
    GAME_PID=$!
    # The window is looked for by its class, which is plain ASCII whatever the locale; its
    # title is the caller's to check (xs_window_titles).
    GAME_WINDOW=""
    while [ -z "$GAME_WINDOW" ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
            GAME_PID=""
            xs_log "the game ended with status $GAME_STATUS before a window of class nuberika" \
                "was shown; its output:"
            cat "$XS_DIR/game.log" >&2
            return 1
        fi
        if ((waited >= 600)); then
            xs_log "no window of class nuberika was shown within 60 s; the game's output:"
            cat "$XS_DIR/game.log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
        GAME_WINDOW=$(xdotool search --onlyvisible --class '^nuberika$' 2>/dev/null | head -n1) || true
    done
    # Without a window manager the window keeps exactly where the program put it.
    geometry=$(xdotool getwindowgeometry --shell "$GAME_WINDOW")
    ORIGIN_X=$(sed -n 's/^X=//p' <<<"$geometry")
    ORIGIN_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
    GAME_WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    GAME_HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

# Prints the window's title as each of its two title properties holds it, one a line:
# "WM_NAME text" and "_NET_WM_NAME text". xprop decodes them in a UTF-8 locale of its own,
# so a title stored in the wrong character set shows as escapes.
xs_window_titles() {
    local property
    for property in WM_NAME _NET_WM_NAME; do
        printf '%s %s\n' "$property" \
            "$(LC_ALL=C.UTF-8 xprop -id "$GAME_WINDOW" -notype "$property" | sed -n 's/^[^=]* = "\(.*\)"$/\1/p')"
    done
}

xs_game_log() { cat "$XS_DIR/game.log"; }

# shellcheck disable=SC2120 # the argument is optional
xs_exit_failure() {
    printf 'the program ended with status %s%s; its output (end):\n%s' \
        "$GAME_STATUS" "${1:+ $1}" "$(tail -n 60 "$XS_DIR/game.log")"
}

# Twips to whole pixels as the window rounds them: to the nearest, edges not sizes.
xs_px() { echo $((($1 + XS_TWIPS_PER_PIXEL / 2) / XS_TWIPS_PER_PIXEL)); }

xs_rect() {
    local cl ct l t w h x0 y0 left top
    read -r cl ct l t w h <<<"$(xs_control "$@")" || return 1
    x0=$((ORIGIN_X + $(xs_px "$cl")))
    y0=$((ORIGIN_Y + $(xs_px "$ct")))
    left=$(xs_px "$l")
    top=$(xs_px "$t")
    echo "$((x0 + left)),$((y0 + top)),$(($(xs_px $((l + w))) - left)),$(($(xs_px $((t + h))) - top))"
}

# Where the controls lie, in twips: their container's offset, then their own rectangle.
xs_control() {
    local name=$1 i=${2:-0}
    local tile="$((120 + 1440 * (i / 5))) $((720 + 480 * (i % 5))) 1452 492"
    case $name in
        Form17) echo "0 0 0 0 6648 4872" ;;
        Frame1) echo "0 0 240 240 3132 3852" ;;
        Frame2) echo "0 0 3360 240 3132 3852" ;;
        Label1) echo "240 240 $tile" ;;
        Label2) echo "3360 240 $tile" ;;
        Label3) echo "240 240 120 120 2892 492" ;;
        Label5) echo "240 240 120 3240 2892 492" ;;
        Label4) echo "3360 240 240 240 2652 372" ;;
        Label6) echo "3360 240 0 3240 3132 492" ;;
        Label7) echo "3360 240 120 720 2892 3012" ;;
        Image1) echo "3360 240 240 840 468 468" ;;
        Command1) echo "0 0 3720 4200 1332 492" ;;
        Command2) echo "0 0 120 4200 1212 492" ;;
        Command3) echo "0 0 1440 4200 852 492" ;;
        Command4) echo "0 0 2400 4200 852 492" ;;
        Command5) echo "0 0 5760 4200 732 492" ;;
        Command6) echo "3360 240 240 240 1212 372" ;;
        Command7) echo "3360 240 1680 240 1212 372" ;;
        Command8) echo "3360 240 2160 3360 732 252" ;;
        *)
            xs_log "no control $name"
            return 1
            ;;
    esac
}

xs_centre() {
    local x y w h
    IFS=, read -r x y w h <<<"$(xs_rect "$@")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

xs_probe() { timeout 30 "$PROBE" "$@"; }

# Inside the border, where a slot shows its background whatever name it holds.
xs_inside() {
    local x y w h
    IFS=, read -r x y w h <<<"$(xs_rect "$@")"
    echo "$((x + 2)),$((y + 2)),$((w - 4)),$((h - 4))"
}

xs_slot_queries() {
    local i
    for i in $(seq 0 9); do
        echo "dominant:$(xs_inside Label2 "$i")"
    done
}

# shellcheck disable=SC2120 # the argument is optional
xs_slot_colours() {
    local queries
    mapfile -t queries < <(xs_slot_queries)
    "${1:-xs_probe}" "${queries[@]}"
}

# Each slot in one of the COLOURs over most of its inside.
xs_slots_show() {
    awk -v want="$*" '
        BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) ok[w[i]] = 1 }
        !($1 in ok) || $2 < 50 { bad = 1 }
        END { exit bad || NR != 10 }'
}

# The game has caught up with its input once its processor time stops growing.
xs_wait_idle() {
    local before after still=0 tries=0
    before=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
    while ((still < 3 && tries < 600)); do
        sleep 0.1
        after=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
        if [ "$after" = "$before" ]; then still=$((still + 1)); else still=0; fi
        before=$after
        tries=$((tries + 1))
    done
}

xs_wait_game_exit() {
    local limit=$1 waited=0
    while kill -0 "$GAME_PID" 2>/dev/null && ((waited < limit * 10)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        GAME_STATUS=""
        return 1
    fi
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}
