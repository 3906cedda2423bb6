#!/usr/bin/env bash
# Monkey run: a storm of random real X events against the real program on a private Xvfb
# display, with AddressSanitizer and UndefinedBehaviorSanitizer (or valgrind's memcheck)
# watching.
#
#   tests/monkey/run.sh [--seed N] [--valgrind] EVENTS [BUILD_DIR]
#
# EVENTS     the least number of X input events to send (each pointer motion, button
#            press or release and key press or release counts one)
# BUILD_DIR  default build-sanitize, which ./test.sh builds with the sanitizers; with
#            --valgrind, default build
# --seed N   the same seed sends the same events; without it one is drawn and printed
#
# Moves, clicks, drags (press, moves, release) and stray releases go over every part of
# the window, hidden controls' places and the outside included; keys are main-row digits
# with and without Shift, Ctrl or Alt, keypad digits with NumLock on and off, F1, F2 and
# others, some held while the pointer moves. "終了" is never pressed, Space only right
# after a click has put the focus on "次へ" or "戻る", so the program never closes itself.
# Passes when the program is still running with no sanitizer or memcheck report,
# "次へ" still moves on to the next stage (seen in a screenshot), and "終了" then ends it
# with status 0. On a failure the events sent, the reports and a screenshot are kept in
# ./monkey-failure-SEED. Exit status 77: Xvfb or xdotool missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

seed=""
mode=sanitizers
while (($#)); do
    case $1 in
        --seed)
            seed=$2
            shift 2
            ;;
        --valgrind)
            mode=valgrind
            shift
            ;;
        -h | --help)
            sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'
            exit 0
            ;;
        *) break ;;
    esac
done
if (($# < 1 || $# > 2)) || ! [[ $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [--seed N] [--valgrind] EVENTS [BUILD_DIR]" >&2
    exit 2
fi
target_events=$1
# shellcheck source=tests/x11/xsession.sh
source "$root/tests/x11/xsession.sh"
xs_require_tools
if [ "$mode" = valgrind ]; then
    build=${2:-$root/build}
else
    build=${2:-$root/build-sanitize}
fi
PROGRAM=$build/app/nuberika
PROBE=$build/tests/screen_probe
for file in "$PROGRAM" "$PROBE"; do
    [ -x "$file" ] || {
        echo "$file is missing: build $build first (./test.sh builds both folders)" >&2
        exit 2
    }
done
if [ "$mode" = sanitizers ] && ! grep -q '^NUBERIKA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "$build is not built with the sanitizers (NUBERIKA_SANITIZE=ON); or use --valgrind" >&2
    exit 2
fi
if [ -z "$seed" ]; then
    seed=$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')
fi
[[ $seed =~ ^[0-9]+$ ]] || {
    echo "the seed must be a number" >&2
    exit 2
}

[ "$mode" != valgrind ] || command -v valgrind >/dev/null || {
    echo "SKIP: valgrind not installed"
    exit 77
}
xs_init
reports=$XS_DIR/reports
mkdir "$reports"
events_file=$XS_DIR/events.txt
: >"$events_file"

echo "monkey run: $target_events events, seed $seed, $mode, $PROGRAM"
echo "replay: $0 --seed $seed$([ "$mode" = valgrind ] && echo " --valgrind") $target_events $build"

fail() {
    local keep=$PWD/monkey-failure-$seed
    log_err "FAIL: $*"
    rm -rf "$keep"
    mkdir -p "$keep"
    cp -r "$reports" "$events_file" "$keep/" 2>/dev/null || true
    [ -e "$XS_DIR/before-next.png" ] && cp "$XS_DIR/before-next.png" "$keep/"
    [ -n "$GAME_PID" ] && xs_game_log >"$keep/game.log"
    screen_probe "save:$keep/screen.png" >/dev/null 2>&1 || true
    if compgen -G "$reports/*" >/dev/null; then
        log_err "reports:"
        cat "$reports"/* >&2
    fi
    log_err "kept in $keep"
    exit 1
}

# Any finding is a failure. The sanitizers write only on a finding, but for the table of
# suppressions used that LeakSanitizer adds at exit, which is no finding.
check_reports() {
    if compgen -G "$reports/*" >/dev/null &&
        grep -qE 'ERROR|WARNING|runtime error|SUMMARY' "$reports"/*; then
        fail "$1: a sanitizer reported an error"
    fi
}

# ---------------------------------------------------------------- starting the program

xs_start_xvfb
if [ "$mode" = valgrind ]; then
    # Qt compiles regular expressions to machine code, which memcheck cannot follow.
    xs_start_game "$PROGRAM" env QT_ENABLE_REGEXP_JIT=0 \
        valgrind --tool=memcheck --error-exitcode=99 --gen-suppressions=all \
        --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
        --suppressions="$here/valgrind.supp" --log-file="$reports/memcheck.%p"
    # memcheck writes its banner to the log at start; only what follows it counts.
    check_reports() {
        local file
        for file in "$reports"/memcheck.*; do
            [ -e "$file" ] || continue
            if grep -qE '^==[0-9]+== (Invalid|Conditional|Use of|Syscall param|Mismatched|Source and destination|Argument|[0-9,]+ bytes in [0-9,]+ blocks are definitely lost)' "$file" ||
                grep -qE 'ERROR SUMMARY: [1-9]' "$file"; then
                fail "$1: memcheck found an error"
            fi
        done
    }
else
    xs_start_game "$PROGRAM" env \
        ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:detect_leaks=1:log_path=$reports/asan" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
fi
echo "display $DISPLAY, window $GAME_WINDOW at $ORIGIN_X,$ORIGIN_Y"

# ---------------------------------------------------------------- where things are

RANDOM=$seed

IFS=, read -r win_x win_y win_w win_h <<<"$(gw_rect Form17)"
# "終了", with a margin: no button is ever pressed here.
IFS=, read -r quit_x quit_y quit_w quit_h <<<"$(gw_rect Command5)"
quit_x=$((quit_x - 3)) quit_y=$((quit_y - 3)) quit_w=$((quit_w + 6)) quit_h=$((quit_h + 6))

# Places the pointer is sent to: every control, the hidden ones' places included.
areas=()
for i in $(seq 0 9); do
    areas+=("$(gw_rect Label1 "$i")" "$(gw_rect Label2 "$i")")
done
for name in Form17 Frame1 Frame2 Label3 Label4 Label5 Label6 Label7 Image1 \
    Command1 Command2 Command3 Command4 Command6 Command7 Command8; do
    areas+=("$(gw_rect "$name")")
done
# The gap between "ヘルプ" and "バージョン", where the reveal strip shows.
IFS=, read -r x y _ h <<<"$(gw_rect Command6)"
IFS=, read -r x7 _ _ _ <<<"$(gw_rect Command7)"
areas+=("$((x + 81)),$y,$((x7 - x - 81)),$h")
tile_areas=("${areas[@]:0:20}")
next_area=$(gw_rect Command1)
back_area=$(gw_rect Command2)

# The borders where tiles overlap and the frames' edges: one pixel lines.
edges=()
for i in 0 1 2 3 4; do
    IFS=, read -r x y w h <<<"$(gw_rect Label1 "$i")"
    edges+=("$x,$((y + h - 1)),$((2 * w)),1" "$((x + w - 1)),$y,1,$h")
    IFS=, read -r x y w h <<<"$(gw_rect Label2 "$i")"
    edges+=("$x,$((y + h - 1)),$((2 * w)),1" "$((x + w - 1)),$y,1,$h")
done
IFS=, read -r x y w h <<<"$(gw_rect Frame1)"
edges+=("$((x + w - 2)),$y,3,$h" "$x,$y,$w,1" "$x,$((y + h - 1)),$w,1")

# ---------------------------------------------------------------- random events

cmds=()
batch_events=0
sent_events=0

# The random helpers leave their answer in PX and PY: a command substitution would run in
# a subshell, where bash reseeds RANDOM and the run could no longer be replayed.
point_in() { # "x,y,w,h"
    local x y w h
    IFS=, read -r x y w h <<<"$1"
    PX=$((x + RANDOM % w))
    PY=$((y + RANDOM % h))
}

in_quit() { ((PX >= quit_x && PX < quit_x + quit_w && PY >= quit_y && PY < quit_y + quit_h)); }

# Anywhere: mostly on the window, now and then an edge or the screen outside.
random_point() {
    local r=$((RANDOM % 20))
    if ((r < 13)); then
        point_in "${areas[RANDOM % ${#areas[@]}]}"
    elif ((r < 15)); then
        point_in "${edges[RANDOM % ${#edges[@]}]}"
    elif ((r < 17)); then
        point_in "$win_x,$win_y,$win_w,$win_h"
    else
        PX=$((RANDOM % 1024))
        PY=$((RANDOM % 768))
    fi
}

# Where a button may go down: anywhere but "終了".
press_point() {
    random_point
    while in_quit; do random_point; done
}

declare -A kinds=([motion]=0 [press]=0 [release]=0 [key]=0)
move() {
    cmds+=(mousemove "$1" "$2")
    batch_events=$((batch_events + 1))
    kinds[motion]=$((kinds[motion] + 1))
}
down() {
    cmds+=(mousedown "$1")
    batch_events=$((batch_events + 1))
    kinds[press]=$((kinds[press] + 1))
}
up() {
    cmds+=(mouseup "$1")
    batch_events=$((batch_events + 1))
    kinds[release]=$((kinds[release] + 1))
}
# A key stroke, modifiers joined with "+": each key goes down and up.
stroke() {
    local parts
    IFS=+ read -ra parts <<<"$1"
    cmds+=(key --delay 1 "$1")
    batch_events=$((batch_events + 2 * ${#parts[@]}))
    kinds[key]=$((kinds[key] + 2 * ${#parts[@]}))
}

main_digits=(1 2 3 4 5 6 7 8 9 0)
pad_digits=(KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9)
modifiers=("" "" "" "shift+" "shift+" "ctrl+" "alt+" "ctrl+shift+")
# Keys the game ignores. No Space here: the focus may be on "終了". Return and Enter do
# nothing, as no button is the window's default.
other_keys=(a q z Escape Tab shift+Tab Left Right Up Down Home End Prior Next BackSpace
    Delete Insert Return KP_Enter F3 F4 F5 F10 F12 minus equal slash period comma
    shift+a ctrl+c ctrl+z Shift_L Control_L Alt_L Caps_Lock)

one_action() {
    local r=$((RANDOM % 100)) n k
    if ((r < 30)); then # pointer moves, one to three
        for ((n = RANDOM % 3; n >= 0; n--)); do
            random_point
            move "$PX" "$PY"
        done
    elif ((r < 42)); then # a left click
        press_point
        move "$PX" "$PY"
        down 1
        up 1
    elif ((r < 56)); then # a drag, mostly from a tile, released anywhere
        if ((RANDOM % 4)); then
            point_in "${tile_areas[RANDOM % 20]}"
        else
            press_point
        fi
        move "$PX" "$PY"
        down 1
        for ((n = RANDOM % 4; n >= 0; n--)); do
            random_point
            move "$PX" "$PY"
        done
        ((RANDOM % 6)) || stroke "${main_digits[RANDOM % 10]}" # a key during the drag
        up 1
    elif ((r < 60)); then # other buttons, double clicks, the wheel, stray releases
        press_point
        move "$PX" "$PY"
        case $((RANDOM % 6)) in
            0) down 3 && up 3 ;;
            1) down 2 && up 2 ;;
            2) down 4 && up 4 ;;
            3) down 5 && up 5 ;;
            4) down 1 && up 1 && down 1 && up 1 ;;
            5) up $((1 + RANDOM % 3)) ;;
        esac
    elif ((r < 80)); then # main-row digits, often over a name tile first
        if ((RANDOM % 3)); then
            point_in "${tile_areas[RANDOM % 20]}"
            move "$PX" "$PY"
        fi
        stroke "${modifiers[RANDOM % ${#modifiers[@]}]}${main_digits[RANDOM % 10]}"
    elif ((r < 86)); then # keypad digits; NumLock now and then
        ((RANDOM % 5)) || stroke Num_Lock
        if ((RANDOM % 2)); then
            point_in "${tile_areas[RANDOM % 20]}"
            move "$PX" "$PY"
        fi
        stroke "${pad_digits[RANDOM % 10]}"
    elif ((r < 90)); then # the panels
        if ((RANDOM % 2)); then stroke F1; else stroke F2; fi
    elif ((r < 96)); then # keys the game ignores
        stroke "${other_keys[RANDOM % ${#other_keys[@]}]}"
    elif ((r < 98)); then # a digit held while the pointer moves, released elsewhere
        k=${main_digits[RANDOM % 10]}
        cmds+=(keydown "$k")
        batch_events=$((batch_events + 1))
        kinds[key]=$((kinds[key] + 1))
        for ((n = RANDOM % 3; n >= 0; n--)); do
            random_point
            move "$PX" "$PY"
        done
        cmds+=(keyup "$k")
        batch_events=$((batch_events + 1))
        kinds[key]=$((kinds[key] + 1))
    else # the focused button's own key, right after a click on "次へ" or "戻る"
        if ((RANDOM % 2)); then
            point_in "$next_area"
        else
            point_in "$back_area"
        fi
        move "$PX" "$PY"
        down 1
        up 1
        stroke space
    fi
}

alive() {
    kill -0 "$GAME_PID" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$GAME_PID/stat")" != Z ]
}

batch_size=250
started=$(date +%s.%N)
while ((sent_events < target_events)); do
    cmds=()
    batch_events=0
    while ((batch_events < batch_size && sent_events + batch_events < target_events)); do
        one_action
    done
    printf '%s\n' "${cmds[*]}" >>"$events_file"
    if ! timeout 120 xdotool "${cmds[@]}"; then
        fail "xdotool failed after $sent_events events"
    fi
    sent_events=$((sent_events + batch_events))
    gw_wait_idle
    alive || fail "the program died after $sent_events events"$'\n'"$(xs_game_log)"
    check_reports "after $sent_events events"
done
# Let go of anything still held.
timeout 30 xdotool mouseup 1 mouseup 2 mouseup 3 keyup shift ctrl alt
gw_wait_idle
finished=$(date +%s.%N)
alive || fail "the program died after $sent_events events"$'\n'"$(xs_game_log)"
check_reports "after the storm"
awk -v n="$sent_events" -v a="$started" -v b="$finished" 'BEGIN {
    printf "sent %d events in %.1f s: %.0f events/s, %.0f a minute\n", n, b - a, n / (b - a), 60 * n / (b - a) }'
echo "  pointer motions ${kinds[motion]}, button presses ${kinds[press]}," \
    "button releases ${kinds[release]}, key presses and releases ${kinds[key]}"

# ---------------------------------------------------------------- still responsive?

# How long the program may take to show what it was asked to.
settle=20
[ "$mode" = valgrind ] && settle=90

# Waits until the commonest colour on a control's place is COLOUR, or with a leading "!"
# is anything else; fails with WHAT when it does not come within $settle seconds.
await_colour() { # NAME [!]COLOUR WHAT
    local name=$1 want=$2 what=$3 seen=""
    shows_colour() {
        seen=$(screen_probe "dominant:$(gw_rect "$name")" | cut -d' ' -f1) ||
            seen="nothing the probe could read"
        if [[ $want == !* ]]; then
            [ "$seen" != "${want#!}" ]
        else
            [ "$seen" = "$want" ]
        fi
    }
    wait_for "$settle" shows_colour || fail "$what within $settle s: $name shows $seen"
}

# Close the panel if it is open (F1 opens it for certain, "O K" closes it), so the slots
# show; then "次へ" must set up the next stage.
timeout 30 xdotool key F1
# The face of "O K" on the panel over the slots.
await_colour Command8 "$BUTTON_BACK" "F1 did not show the panel's O K button"
read -r x y <<<"$(gw_centre Command8)"
timeout 30 xdotool mousemove "$x" "$y" click 1
await_colour Label7 "!$PANEL_BACK" "O K did not close the panel"
gw_wait_idle

IFS=, read -r x y _ _ <<<"$(gw_rect Label2 0)"
IFS=, read -r x9 y9 w9 h9 <<<"$(gw_rect Label2 9)"
slot_area="$x,$y,$((x9 + w9 - x)),$((y9 + h9 - y))"
before_slots=$(screen_probe "hash:$slot_area")
before_caption=$(screen_probe "hash:$(gw_rect Label3)")
screen_probe "save:$XS_DIR/before-next.png" >/dev/null

read -r x y <<<"$(gw_centre Command1)"
timeout 30 xdotool mousemove "$x" "$y" click 1
ok=""
for _ in $(seq 1 100); do
    states=$(gw_slot_colours)
    # Stage 7 hides slots 6 to 9, where the frame's background shows.
    if awk -v open="$OPEN_SLOT" -v hidden="$WINDOW_BACK" '
        $1 != open && !(NR > 6 && $1 == hidden) || $2 < 50 { bad = 1 }
        END { exit bad || NR != 10 }' <<<"$states" &&
        [ "$(screen_probe "hash:$slot_area")" != "$before_slots" ] &&
        [ "$(screen_probe "hash:$(gw_rect Label3)")" != "$before_caption" ]; then
        ok=yes
        break
    fi
    sleep 0.2
done
if [ -z "$ok" ]; then
    fail "次へ did not open the next stage; slots:"$'\n'"$states"
fi
echo "still responsive: 次へ opened the next stage"
check_reports "after 次へ"

# ---------------------------------------------------------------- a clean end

read -r x y <<<"$(gw_centre Command5)"
timeout 30 xdotool mousemove "$x" "$y" click 1
limit=30
[ "$mode" = valgrind ] && limit=120
gw_wait_exit "$limit" || fail "the program did not end after 終了"
check_reports "at exit"
[ "$GAME_STATUS" = 0 ] || fail "the program ended with status $GAME_STATUS"$'\n'"$(xs_game_log)"
echo "終了 ended the program with status 0"
echo "PASS: $sent_events events, seed $seed"
