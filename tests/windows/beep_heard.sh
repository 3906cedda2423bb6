#!/usr/bin/env bash
# The start-over beep of the Windows program is heard: the program runs under wine on the
# wine session's display, with a private PulseAudio server whose only output is a null
# sink, whose monitor is recorded while the game is driven with real X input.
#   beep_heard.sh SESSION_DIR PROGRAM
#
# 1. "次へ" six times (stages 2 to 7) makes no sound; the seventh starts the game over,
#    and the user's "Default Beep" sound is heard, told apart by its pitch.
# 2. Another sound chosen for "Default Beep" is the one heard at the next start-over
#    ("戻る" on stage 1).
# 3. With no sound chosen for it, as in Windows' "No Sounds" scheme, the start-over is
#    silent.
# Exit status 0: passed, 77: skipped (a tool missing), anything else: failed.
set -euo pipefail
SESSION=$1
PROGRAM=$2
# shellcheck source=tests/windows/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

RATE=44100
SILENCE=0.001 # the monitor of a null sink with nothing playing reads exactly 0
HEARD=0.05
FIRST_PITCH=880
SECOND_PITCH=440

for tool in pulseaudio pactl parec sox; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "SKIP: $tool not installed; ./setup.sh installs it (Debian: pulseaudio pulseaudio-utils sox)"
        exit 77
    }
done
ww_init "$SESSION"

PULSE_PID=""
RECORDER_PID=""
sound_cleanup() {
    local status=$?
    ww_end_process "$RECORDER_PID"
    ww_end_process "$GAME_PID"
    GAME_PID=""
    ww_end_process "$PULSE_PID"
    wine reg delete "$SOUND_KEY" /ve /f >/dev/null 2>&1 || true
    ww_cleanup "$status"
}
SOUND_KEY='HKCU\AppEvents\Schemes\Apps\.Default\.Default\.Current'
trap sound_cleanup EXIT

start_sound_server() {
    local dir=$WW_DIR/pulse
    mkdir -m 700 "$dir"
    # Every file the server and its clients keep lives in the test's folder; clients, wine's
    # sound driver among them, find the server through PULSE_SERVER alone.
    export PULSE_SERVER="unix:$dir/native" PULSE_COOKIE=$dir/cookie
    HOME=$dir XDG_CONFIG_HOME=$dir/config PULSE_STATE_PATH=$dir/state PULSE_RUNTIME_PATH=$dir/runtime \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --realtime=no --high-priority=no \
        --log-target=file:"$WW_DIR/pulse.log" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        -L "module-null-sink sink_name=bell rate=$RATE" </dev/null &
    PULSE_PID=$!
    wait_for 30 pactl info >/dev/null 2>&1 || ww_fail "the sound server did not start"
    pactl set-default-sink bell
}

bytes_recorded() { stat -c %s "$1" 2>/dev/null || echo 0; }

start_recording() {
    RECORDING=$1
    parec -d bell.monitor --raw --format=s16le --rate=$RATE --channels=1 --latency-msec=20 \
        >"$RECORDING" 2>"$WW_DIR/parec.log" &
    RECORDER_PID=$!
    recording_grew() { (($(bytes_recorded "$RECORDING") > 0)); }
    wait_for 10 recording_grew || ww_fail "the recorder did not start: $(cat "$WW_DIR/parec.log")"
}

# Lets the recording run on until it holds SECONDS more sound, then stops it; parec loses
# what it has not written yet when ended otherwise than with SIGINT.
stop_recording_after() {
    local want
    want=$(($(bytes_recorded "$RECORDING") + $(awk -v s="$1" -v r=$RATE 'BEGIN { print int(s * r) * 2 }')))
    enough() { (($(bytes_recorded "$RECORDING") >= want)); }
    wait_for 30 enough || ww_fail "the recording stalled"
    kill -INT "$RECORDER_PID" 2>/dev/null || true
    wait "$RECORDER_PID" 2>/dev/null || true
    RECORDER_PID=""
}

nothing_playing() { [ -z "$(pactl list short sink-inputs)" ]; }

stat_of() { sox -t raw -r $RATE -e signed -b 16 -c 1 "$1" -n stat 2>&1; }
peak_of() { stat_of "$1" | awk '/^Maximum amplitude/ { print $3 }'; }
pitch_of() { stat_of "$1" | awk '/^Rough +frequency/ { print $3 }'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
near() { awk -v p="$1" -v t="$2" 'BEGIN { exit !(p > t * 0.8 && p < t * 1.2) }'; }

# The sound of "Default Beep" in the sound scheme: a file, or none.
choose_sound() {
    local path=""
    [ -n "${1:-}" ] && path=$(winepath -w "$1" 2>/dev/null)
    wine reg add "$SOUND_KEY" /ve /t REG_SZ /d "$path" /f >/dev/null 2>&1 ||
        ww_fail "could not choose the Default Beep sound"
}

slot_open() {
    [ "$(ww_probe "dominant:$(ww_inside Label2 "$1")" | cut -d' ' -f1)" = "$OPEN_SLOT" ]
}
stage_7_on_screen() { slot_open 5 && ! slot_open 6; }
ten_slots_open() { slot_open 0 && slot_open 9; }
names_hash() { ww_probe "hash:$(ww_rect Frame1)"; }

# Starts the game over with "戻る" on stage 1 with no name placed, recording into FILE
# until the sound has ended.
start_over_with_back() {
    local before
    before=$(names_hash)
    start_recording "$1"
    ww_click Command2
    names_reshuffled() { [ "$(names_hash)" != "$before" ]; }
    wait_for 20 names_reshuffled || ww_fail "戻る on stage 1 did not start the game over"
    # The sound starts playing a moment after the click.
    sleep 0.5
    wait_for 20 nothing_playing || ww_fail "a sound was still playing after 20 s"
    stop_recording_after 0.5
}

start_sound_server
sox -n -r $RATE -c 2 -b 16 -e signed "$WW_DIR/first.wav" synth 0.3 sine $FIRST_PITCH vol 0.4
sox -n -r $RATE -c 2 -b 16 -e signed "$WW_DIR/second.wav" synth 0.3 sine $SECOND_PITCH vol 0.4
choose_sound "$WW_DIR/first.wav"

echo "1. the start-over after stage 7"
ww_start_game "$PROGRAM" || ww_fail "the program did not show its window"
wait_for 30 ten_slots_open || ww_fail "stage 1 is not open after start"
start_recording "$WW_DIR/stages.raw"
for _ in 2 3 4 5 6 7; do ww_click Command1; done
wait_for 20 stage_7_on_screen || ww_fail "six clicks on 次へ did not bring stage 7"
stop_recording_after 0.5
start_recording "$WW_DIR/start_over.raw"
ww_click Command1
wait_for 20 ten_slots_open || ww_fail "次へ after stage 7 did not bring stage 1 back"
sleep 0.5
wait_for 20 nothing_playing || ww_fail "a sound was still playing after 20 s"
stop_recording_after 0.3
stages_peak=$(peak_of "$WW_DIR/stages.raw")
peak=$(peak_of "$WW_DIR/start_over.raw")
pitch=$(pitch_of "$WW_DIR/start_over.raw")
echo "   stages 2 to 7: maximum amplitude $stages_peak"
echo "   start-over:    maximum amplitude $peak, rough frequency $pitch Hz"
above "$stages_peak" "$SILENCE" && ww_fail "a sound was played before the start-over"
above "$peak" "$HEARD" || ww_fail "the start-over beep was not heard"
near "$pitch" $FIRST_PITCH || ww_fail "the sound heard is not the Default Beep sound"

echo "2. another sound chosen for Default Beep"
choose_sound "$WW_DIR/second.wav"
start_over_with_back "$WW_DIR/second.raw"
peak=$(peak_of "$WW_DIR/second.raw")
pitch=$(pitch_of "$WW_DIR/second.raw")
echo "   start-over:    maximum amplitude $peak, rough frequency $pitch Hz"
above "$peak" "$HEARD" || ww_fail "no sound heard with another sound chosen"
near "$pitch" $SECOND_PITCH || ww_fail "the sound heard is not the one chosen"

echo "3. no sound chosen"
choose_sound ""
start_over_with_back "$WW_DIR/none.raw"
peak=$(peak_of "$WW_DIR/none.raw")
echo "   start-over:    maximum amplitude $peak"
above "$peak" "$SILENCE" && ww_fail "a sound was played though none is chosen"

ww_click Command5
ww_wait_game_exit 30 || ww_fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS after 終了"
echo "PASS"
