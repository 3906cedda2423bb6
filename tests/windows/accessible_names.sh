#!/usr/bin/env bash
# What a screen reader reads from the Windows program through Microsoft Active
# Accessibility, out of process, under wine on the wine session's display:
#   accessible_names.sh SESSION_DIR PROGRAM ACCESSIBLE_PROBE
#
# At the start: every control with its role and the board's name, the slots described by
# their number, the panel's controls hidden, "次へ" focused. A stage placed with digit
# keys, two books swapped: the tiles read 空き, each slot its book and 正解 or 不正解 as
# the screen colours it, the hints unavailable, and the new score line raised as a live region's change. The
# buttons pressed by assistive technology: "次へ" opens stage 2, "終了" ends the program
# with status 0.
# Exit status 0: passed, 77: skipped, anything else: failed.
set -euo pipefail
SESSION=$1
PROGRAM=$2
ACCESSIBLE_PROBE=$3
# shellcheck source=tests/windows/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

WATCH_PID=""
watch_cleanup() {
    local status=$?
    end_process "$WATCH_PID"
    ww_cleanup "$status"
}

# The probe's lines: ID ROLE STATES NAME DESCRIPTION.
field_of() { awk -F'\t' -v n="$1" -v f="$2" '$4 == n { print $f; exit }'; }
count_where() { awk -F'\t' "$1 { n++ } END { print n + 0 }"; }
expect() {
    local what=$1 seen=$2 wanted=$3
    [ "$seen" = "$wanted" ] || ww_fail "$what: '$seen', expected '$wanted'"$'\n'"$board"
}

ww_init "$SESSION"
trap watch_cleanup EXIT
ww_start_game "$PROGRAM" || ww_fail "the program did not show its window"

# The window has the keyboard focus once wine has passed the X server's focus on to it.
next_focused() {
    board=$(ww_accessible list) && [ "$(field_of 次へ 3 <<<"$board")" = focusable,focused ]
}
wait_for 20 next_focused || ww_fail "次へ does not have the focus at the start"$'\n'"$board"
expect "children" "$(wc -l <<<"$board")" 36
expect "push buttons" "$(count_where '$2 == "pushbutton"' <<<"$board")" 8
expect "終了" "$(field_of 終了 3 <<<"$board")" focusable
for hidden in "O K" バージョン ヘルプ 66と書かれた青い本の絵; do
    expect "$hidden" "$(field_of "$hidden" 3 <<<"$board")" invisible
done
expect "the picture's role" "$(field_of 66と書かれた青い本の絵 2 <<<"$board")" graphic
expect "the frames" "$(count_where '$2 == "grouping"' <<<"$board")" 2
expect "the score line" "$(count_where '$4 == " 0問中 0問正解です"' <<<"$board")" 1
expect "the range caption" "$(count_where '$4 == " 1番目の書から 10番目の書まで"' <<<"$board")" 1
for n in $(seq 1 10); do
    expect "slot $n" "$(awk -F'\t' -v d="${n}番の枠" '$5 == d { print $2 " " $4 }' <<<"$board")" \
        "statictext $n"
done
# The tiles, the last ten children: ten different book names.
expect "the tiles' names" "$(tail -n 10 <<<"$board" | cut -f4 | grep -v '^$' | sort -u | wc -l)" 10
score_line_id=$(awk -F'\t' '$4 ~ /問正解です$/ { print $1 }' <<<"$board")

# Everything the window tells while the stage is placed.
ww_accessible watch 60000 >"$WW_DIR/events" &
WATCH_PID=$!
listening() { grep -q '^ready' "$WW_DIR/events"; }
wait_for 30 listening || ww_fail "the probe did not start listening"

# Every book onto its own slot but the first two, swapped: eight right, two wrong.
books=(創世記 出エジプト記 レビ記 民数記 申命記 ヨシュア記 裁き人の書 ルツ記 サムエル記第一 サムエル記第二)
tiles=$(tail -n 10 <<<"$board" | cut -f4 | tac)
for i in $(seq 0 9); do
    name=$(sed -n "$((i + 1))p" <<<"$tiles")
    for k in $(seq 1 10); do [ "${books[k - 1]}" = "$name" ] && break; done
    case $k in 1) k=2 ;; 2) k=1 ;; esac
    read -r x y <<<"$(gw_centre Label1 "$i")"
    timeout 30 xdotool mousemove "$x" "$y"
    gw_wait_idle
    ww_key "$((k % 10))"
done
reading=$(gw_wait_slots 20 "$RIGHT" "$WRONG") || ww_fail "slots not all scored:"$'\n'"$reading"

board=$(ww_accessible list)
expect "emptied tiles" "$(tail -n 10 <<<"$board" | count_where '$4 == "空き"')" 10
expect "ヒント１" "$(field_of ヒント１ 3 <<<"$board")" unavailable
# Slot i is listed as child 23 - i; the screen's colours are read slot 0 first.
verdicts=$(awk -F'\t' '$5 ~ /番の枠/ { print $5 }' <<<"$board" | tac)
colours=$(cut -d' ' -f1 <<<"$reading")
for i in $(seq 1 10); do
    verdict=$(sed -n "${i}p" <<<"$verdicts")
    colour=$(sed -n "${i}p" <<<"$colours")
    case $colour in
        "$RIGHT") expect "slot $i, green" "$verdict" "${i}番の枠、正解" ;;
        "$WRONG") expect "slot $i, red" "$verdict" "${i}番の枠、不正解" ;;
    esac
done
right=$(grep -c "^$RIGHT" <<<"$colours" || true)
[ "$right" = 8 ] || ww_fail "$right slots right on screen, expected 8:"$'\n'"$reading"
score=" 10問中 ${right}問正解です"
expect "the score line" "$(awk -F'\t' -v id="$score_line_id" '$1 == id { print $4 }' <<<"$board")" \
    "$score"
announced() { grep -qF "liveregion	$score_line_id	$score" "$WW_DIR/events"; }
wait_for 10 announced ||
    ww_fail "no live-region event for the score line '$score':"$'\n'"$(cat "$WW_DIR/events")"
echo "the stage scored, $right right: the slots say so and '$score' was announced"

ww_accessible press 次へ || ww_fail "assistive technology could not press 次へ"
on_stage_2() { ww_accessible list | grep -qF $'\t 11番目の書から 20番目の書まで'; }
wait_for 20 on_stage_2 || ww_fail "次へ pressed by assistive technology did not open stage 2"
ww_accessible press 終了 || ww_fail "assistive technology could not press 終了"
gw_wait_exit 30 || ww_fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS after 終了"
echo "PASS"
