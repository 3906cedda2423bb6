# shellcheck shell=bash disable=SC2034  # the colours are for the callers
# The game's window as the scripts that drive the real program see it, whatever runs it
# (Qt on X11 or Wayland, the Windows program under wine): where its controls lie, the
# colours it paints, its slots read off the screen, and the game's process. Source it
# from bash after tests/lib/processes.sh. The session's library defines screen_probe
# QUERY..., which reads the screen, and sets GAME_PID and ORIGIN_X/Y, the top-left corner
# of the client area on the screen.
#
#   GW_DPI                      the screen's resolution (96 unless set before sourcing)
#   GW_IDLE_STEP                how often gw_wait_idle reads the game's processor time, in
#                               seconds (0.1 unless set before sourcing)
#
#   gw_px TWIPS                 whole pixels at GW_DPI
#   gw_rect NAME [INDEX]        screen rectangle "x,y,w,h" of a control of the window
#                               (Form17, Frame1, Label2 3, Command5, ...)
#   gw_centre NAME [INDEX]      prints "x y", the centre of that rectangle
#   gw_inside NAME [INDEX]      the rectangle "x,y,w,h" inside that control's border
#   gw_slot_colours [PROBE]     one line per slot, "rrggbb PERCENT", the commonest colour
#                               inside it as PROBE (screen_probe unless given) reads it
#   gw_slots_show COLOUR...     whether the slot colours on its input show all ten slots
#                               in one of the COLOURs
#   gw_wait_slots SECONDS COLOUR...
#                               waits until the slots show one of the COLOURs each; prints
#                               the last reading
#   gw_slot_open INDEX          whether slot INDEX is shown with its stage open
#   gw_ten_slots_open           whether a stage of ten slots is shown open
#   gw_stage_7_shown            whether the last stage, of six slots, is shown
#   gw_names_hash               a hash of the names' frame as shown: it changes when the
#                               names are dealt anew
#   gw_await_window CLASS LOG   waits for the game to show a window of CLASS; sets
#                               GAME_WINDOW
#   gw_window_titles            the window's title in WM_NAME and in _NET_WM_NAME
#   gw_wait_idle                waits until the game has handled what it was sent
#   gw_wait_exit SECONDS        waits for the game to end; sets GAME_STATUS

GW_DPI=${GW_DPI:-96}
GW_IDLE_STEP=${GW_IDLE_STEP:-0.1}
GAME_PID=""
GAME_STATUS=""
GAME_WINDOW=""

WINDOW_BACK=ffffc0 # WindowBack, rgb(255,255,192)
OPEN_SLOT=ffc080   # OpenSlotBack
RIGHT=00ff00       # RightBack
WRONG=ff8080       # WrongBack
PANEL_BACK=ffff80  # PanelBack
BUTTON_BACK=80ff80 # ButtonBack

# Twips to whole pixels as the window rounds them: to the nearest, edges not sizes.
gw_px() { echo $((($1 * GW_DPI * 2 + 1440) / 2880)); }

# Where the controls lie, in twips: their container's offset, then their own rectangle.
gw_control() {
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
            log_err "no control $name"
            return 1
            ;;
    esac
}

gw_rect() {
    local cl ct l t w h x0 y0 left top
    read -r cl ct l t w h <<<"$(gw_control "$@")" || return 1
    x0=$((ORIGIN_X + $(gw_px "$cl")))
    y0=$((ORIGIN_Y + $(gw_px "$ct")))
    left=$(gw_px "$l")
    top=$(gw_px "$t")
    echo "$((x0 + left)),$((y0 + top)),$(($(gw_px $((l + w))) - left)),$(($(gw_px $((t + h))) - top))"
}

gw_centre() {
    local x y w h
    IFS=, read -r x y w h <<<"$(gw_rect "$@")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# Inside the border (a line as wide as the resolution's pixels per standard pixel), and a
# pixel more, where a slot shows its background whatever name it holds.
gw_inside() {
    local x y w h m
    IFS=, read -r x y w h <<<"$(gw_rect "$@")"
    m=$((2 * GW_DPI / 96))
    echo "$((x + m)),$((y + m)),$((w - 2 * m)),$((h - 2 * m))"
}

# shellcheck disable=SC2120 # the argument is optional
gw_slot_colours() {
    local i queries=()
    for i in $(seq 0 9); do
        queries+=("dominant:$(gw_inside Label2 "$i")")
    done
    "${1:-screen_probe}" "${queries[@]}"
}

# Each slot in one of the COLOURs over most of its inside.
gw_slots_show() {
    awk -v want="$*" '
        BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) ok[w[i]] = 1 }
        !($1 in ok) || $2 < 50 { bad = 1 }
        END { exit bad || NR != 10 }'
}

gw_wait_slots() {
    local limit=$1 reading tries=0
    shift
    while :; do
        reading=$(gw_slot_colours)
        if gw_slots_show "$@" <<<"$reading"; then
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

# Hidden slots (6 to 9 in stage 7) show the frame behind them.
gw_slot_open() {
    [ "$(screen_probe "dominant:$(gw_inside Label2 "$1")" | cut -d' ' -f1)" = "$OPEN_SLOT" ]
}

gw_ten_slots_open() { gw_slot_open 0 && gw_slot_open 9; }
gw_stage_7_shown() { gw_slot_open 5 && ! gw_slot_open 6; }
gw_names_hash() { screen_probe "hash:$(gw_rect Frame1)"; }

# The window is looked for by its class, which is plain ASCII whatever the locale, and
# only a visible one counts: under wine a hidden "Default IME" window shares the class.
# Fails with the game's output, in LOG, when the game ends first or shows no window
# within 60 s.
gw_await_window() {
    local class=$1 log=$2 waited=0
    GAME_WINDOW=""
    while [ -z "$GAME_WINDOW" ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
            GAME_PID=""
            log_err "the program ended with status $GAME_STATUS before a window of class" \
                "$class was shown; its output:"
            cat "$log" >&2
            return 1
        fi
        if ((waited >= 600)); then
            log_err "no window of class $class was shown within 60 s; the program's output:"
            cat "$log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
        GAME_WINDOW=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n1) || true
    done
}

# Prints the window's title as each of its two title properties holds it, one a line:
# "WM_NAME text" and "_NET_WM_NAME text". xprop decodes them in a UTF-8 locale of its own,
# so a title stored in the wrong character set shows as escapes.
gw_window_titles() {
    local property
    for property in WM_NAME _NET_WM_NAME; do
        printf '%s %s\n' "$property" \
            "$(LC_ALL=C.UTF-8 xprop -id "$GAME_WINDOW" -notype "$property" | sed -n 's/^[^=]* = "\(.*\)"$/\1/p')"
    done
}

# The game has caught up with its input once its processor time stops growing.
gw_wait_idle() {
    local before after still=0 tries=0
    before=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
    while ((still < 3 && tries < 600)); do
        sleep "$GW_IDLE_STEP"
        after=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
        if [ "$after" = "$before" ]; then still=$((still + 1)); else still=0; fi
        before=$after
        tries=$((tries + 1))
    done
}

gw_wait_exit() {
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
