# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# Shared by the scripts that run the Windows program under wine on the wine session's Xvfb
# display (tests/windows/wine_session.sh) and drive it with real X input (xdotool). Source
# it from bash; the caller sets the shell options.
#
#   ww_init SESSION_DIR         the session's environment; exits 77 (a skip) where there is
#                               no wine, no display or a tool missing
#   wait_for SECONDS COMMAND... waits for COMMAND to succeed
#   ww_start_game EXE           starts the program; sets GAME_PID, GAME_WINDOW, and the
#                               client area ORIGIN_X/Y, CLIENT_WIDTH/HEIGHT, from the
#                               window's background colour on screen
#   ww_rect NAME [INDEX]        screen rectangle "x,y,w,h" of a control (Form17, Frame1,
#                               Label2 3, Command5, ...) at the resolution in WW_DPI
#   ww_centre NAME [INDEX]      prints "x y", the centre of that rectangle
#   ww_inside NAME [INDEX]      the rectangle inside that control's border
#   ww_probe QUERY...           reads the screen (screen_probe.py)
#   ww_slot_colours             one line per slot, "rrggbb PERCENT" of its inside
#   ww_slots_show COLOUR...     whether the slot colours on its input show all ten slots
#                               in one of the COLOURs
#   ww_wait_slots SECONDS COLOUR...
#                               waits until the slots show one of the COLOURs each; prints
#                               the last reading
#   ww_click NAME [INDEX]       moves the pointer to a control and clicks it
#   ww_key KEY...               presses and releases keys in the window (xdotool names)
#   ww_accessible ARGS...       runs the accessible probe (accessible_probe.exe)
#   ww_wait_idle                waits until the program has handled what it was sent
#   ww_wait_game_exit SECONDS   waits for the program to end; sets GAME_STATUS
#   ww_fail MESSAGE             reports a failure with a screenshot and the program's output
#
# Every process started here is recorded and ended by its PID on exit, never by name.

WW_HOME=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WW_DPI=${WW_DPI:-96}
WW_DIR=""
GAME_PID=""
GAME_STATUS=""
GAME_WINDOW=""
ACCESSIBLE_PROBE=${ACCESSIBLE_PROBE:-}

WINDOW_BACK=ffffc0 # WindowBack, rgb(255,255,192)
OPEN_SLOT=ffc080   # OpenSlotBack
RIGHT=00ff00       # RightBack
WRONG=ff8080       # WrongBack
PANEL_BACK=ffff80  # PanelBack
BUTTON_BACK=80ff80 # ButtonBack

ww_log() { printf '%s\n' "$*" >&2; }

wait_for() {
    local limit=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        ((tries < limit * 10)) || return 1
        sleep 0.1
    done
}

ww_end_process() {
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

# Ends what the script started; the exit status is the one given, or the script's own.
ww_cleanup() {
    local status=${1:-$?}
    trap - EXIT INT TERM HUP
    ww_end_process "$GAME_PID"
    [ -n "$WW_DIR" ] && rm -rf "$WW_DIR"
    exit "$status"
}

ww_init() {
    local session=$1 tool
    if [ ! -f "$session/env" ]; then
        echo "SKIP: $(cat "$session/unavailable" 2>/dev/null || echo "no wine session in $session")"
        exit 77
    fi
    if [ -f "$session/no-display" ]; then
        echo "SKIP: $(cat "$session/no-display")"
        exit 77
    fi
    for tool in xdotool xprop timeout; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "SKIP: $tool not installed; ./setup.sh installs it (Debian: xdotool x11-utils)"
            exit 77
        }
    done
    [ -x /usr/bin/python3 ] || {
        echo "SKIP: no /usr/bin/python3 (Debian: python3) to read the screen with"
        exit 77
    }
    # shellcheck source=/dev/null
    source "$session/env"
    WW_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nuberika-wine.XXXXXX")
    trap ww_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    # The pointer starts away from where the window will open.
    xdotool mousemove 0 0
}

ww_probe() { timeout 30 /usr/bin/python3 "$WW_HOME/screen_probe.py" "$@"; }

ww_game_log() { cat "$WW_DIR/game.log" 2>/dev/null; }

ww_fail() {
    ww_log "FAIL: $*"
    local shot=$PWD/$(basename "$0" .sh)_failure.png
    ww_probe "save:$shot" >/dev/null 2>&1 && ww_log "screenshot: $shot"
    if [ -s "$WW_DIR/game.log" ]; then
        ww_log "the program's output:"
        ww_game_log >&2
    fi
    exit 1
}

# The client area is where the window's background shows: all around the frames and the
# buttons, so its bounding box on an otherwise dark screen is the client area itself.
ww_find_client() {
    local box
    box=$(ww_probe "bbox:$WINDOW_BACK") || return 1
    [ "$box" != none ] || return 1
    IFS=, read -r ORIGIN_X ORIGIN_Y CLIENT_WIDTH CLIENT_HEIGHT <<<"$box"
}

ww_start_game() {
    local program=$1 waited=0
    wine "$program" >"$WW_DIR/game.log" 2>&1 &
    GAME_PID=$!
    GAME_WINDOW=""
    # Found by its class, plain ASCII whatever the locale: a hidden "Default IME" window
    # shares it, so only a visible one counts.
    while [ -z "$GAME_WINDOW" ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
            GAME_PID=""
            ww_log "the program ended with status $GAME_STATUS before it showed a window:"
            ww_game_log >&2
            return 1
        fi
        if ((waited >= 600)); then
            ww_log "no window within 60 s; the program's output:"
            ww_game_log >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
        GAME_WINDOW=$(xdotool search --onlyvisible --class '^nuberika\.exe$' 2>/dev/null | head -n1) || true
    done
    wait_for 30 ww_find_client || {
        ww_log "the window's background never showed"
        return 1
    }
    # Keys reach the window only once it has the X input focus.
    xdotool windowfocus --sync "$GAME_WINDOW"
}

# Twips to whole pixels at WW_DPI, as the window rounds them: to the nearest, edges not
# sizes.
ww_px() { echo $((($1 * WW_DPI * 2 + 1440) / 2880)); }

# Where the controls lie, in twips: their container's offset, then their own rectangle.
ww_control() {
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
            ww_log "no control $name"
            return 1
            ;;
    esac
}

ww_rect() {
    local cl ct l t w h x0 y0 left top
    read -r cl ct l t w h <<<"$(ww_control "$@")" || return 1
    x0=$((ORIGIN_X + $(ww_px "$cl")))
    y0=$((ORIGIN_Y + $(ww_px "$ct")))
    left=$(ww_px "$l")
    top=$(ww_px "$t")
    echo "$((x0 + left)),$((y0 + top)),$(($(ww_px $((l + w))) - left)),$(($(ww_px $((t + h))) - top))"
}

ww_centre() {
    local x y w h
    IFS=, read -r x y w h <<<"$(ww_rect "$@")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# Inside the border (a line as wide as the resolution's pixels per standard pixel), and a
# pixel more, where a slot shows its background whatever name it holds.
ww_inside() {
    local x y w h m
    IFS=, read -r x y w h <<<"$(ww_rect "$@")"
    m=$((2 * WW_DPI / 96))
    echo "$((x + m)),$((y + m)),$((w - 2 * m)),$((h - 2 * m))"
}

ww_slot_colours() {
    local i queries=()
    for i in $(seq 0 9); do
        queries+=("dominant:$(ww_inside Label2 "$i")")
    done
    ww_probe "${queries[@]}"
}

ww_slots_show() {
    awk -v want="$*" '
        BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) ok[w[i]] = 1 }
        !($1 in ok) || $2 < 50 { bad = 1 }
        END { exit bad || NR != 10 }'
}

ww_wait_slots() {
    local limit=$1 reading tries=0
    shift
    while :; do
        reading=$(ww_slot_colours)
        if ww_slots_show "$@" <<<"$reading"; then
            echo "$reading"
            return 0
        fi
        tries=$((tries + 1))
        if ((tries >= limit * 5)); then
            echo "$reading"
            return 1
        fi
        sleep 0.2
    done
}

# The program has caught up with its input once its processor time stops growing.
ww_wait_idle() {
    local before after still=0 tries=0
    before=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
    while ((still < 3 && tries < 600)); do
        sleep 0.05
        after=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
        if [ "$after" = "$before" ]; then still=$((still + 1)); else still=0; fi
        before=$after
        tries=$((tries + 1))
    done
}

ww_click() {
    local x y
    read -r x y <<<"$(ww_centre "$@")"
    timeout 30 xdotool mousemove "$x" "$y"
    ww_wait_idle
    timeout 30 xdotool click 1
    ww_wait_idle
}

ww_key() {
    timeout 30 xdotool key "$@"
    ww_wait_idle
}

ww_accessible() {
    [ -n "$ACCESSIBLE_PROBE" ] || {
        ww_log "ACCESSIBLE_PROBE is not set"
        return 1
    }
    timeout 30 wine "$ACCESSIBLE_PROBE" "$@" 2>>"$WW_DIR/probe.log"
}

ww_wait_game_exit() {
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
