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
# shellcheck source=tests/lib/sound.sh
source "$(dirname "$0")/../lib/sound.sh"

SILENCE=0.001 # the monitor of a null sink with nothing playing reads exactly 0
HEARD=0.05
FIRST_PITCH=880
SECOND_PITCH=440

require_commands "(Debian: pulseaudio pulseaudio-utils sox)" pulseaudio pactl parec sox
ww_init "$SESSION"

sound_cleanup() {
    local status=$?
    end_process "$RECORDER_PID"
    end_process "$GAME_PID"
    GAME_PID=""
    end_process "$SOUND_PID"
    wine reg delete "$SOUND_KEY" /ve /f >/dev/null 2>&1 || true
    ww_cleanup "$status"
}
SOUND_KEY='HKCU\AppEvents\Schemes\Apps\.Default\.Default\.Current'
trap sound_cleanup EXIT

# The sound library reports through fail.
fail() { ww_fail "$@"; }

# The sound of "Default Beep" in the sound scheme: a file, or none.
choose_sound() {
    local path=""
    [ -n "${1:-}" ] && path=$(winepath -w "$1" 2>/dev/null)
    local said
    said=$(wine reg add "$SOUND_KEY" /ve /t REG_SZ /d "$path" /f 2>&1) ||
        ww_fail "could not choose the Default Beep sound (status $?): $said"
}

snd_start_server "$WW_DIR"
sox -n -r $SOUND_RATE -c 2 -b 16 -e signed "$WW_DIR/first.wav" synth 0.3 sine $FIRST_PITCH vol 0.4
sox -n -r $SOUND_RATE -c 2 -b 16 -e signed "$WW_DIR/second.wav" synth 0.3 sine $SECOND_PITCH vol 0.4
choose_sound "$WW_DIR/first.wav"

echo "1. the start-over after stage 7"
ww_start_game "$PROGRAM" || ww_fail "the program did not show its window"
wait_for 30 gw_ten_slots_open || ww_fail "stage 1 is not open after start"
snd_start_recording "$WW_DIR/stages.raw"
for _ in 2 3 4 5 6 7; do ww_click Command1; done
wait_for 20 gw_stage_7_shown || ww_fail "six clicks on 次へ did not bring stage 7"
snd_stop_recording_after 0.5
snd_start_recording "$WW_DIR/start_over.raw"
ww_click Command1
wait_for 20 gw_ten_slots_open || ww_fail "次へ after stage 7 did not bring stage 1 back"
sleep 0.5
wait_for 20 snd_nothing_playing || ww_fail "a sound was still playing after 20 s"
snd_stop_recording_after 0.3
snd_measure "stages 2 to 7:" "$WW_DIR/stages.raw"
stages_peak=$PEAK
snd_measure "start-over:" "$WW_DIR/start_over.raw"
above "$stages_peak" "$SILENCE" && ww_fail "a sound was played before the start-over"
above "$PEAK" "$HEARD" || ww_fail "the start-over beep was not heard"
near "$PITCH" $FIRST_PITCH || ww_fail "the sound heard is not the Default Beep sound"

echo "2. another sound chosen for Default Beep"
choose_sound "$WW_DIR/second.wav"
snd_record_start_over "$WW_DIR/second.raw" ww_click Command2
snd_measure "start-over:" "$WW_DIR/second.raw"
above "$PEAK" "$HEARD" || ww_fail "no sound heard with another sound chosen"
near "$PITCH" $SECOND_PITCH || ww_fail "the sound heard is not the one chosen"

echo "3. no sound chosen"
choose_sound ""
snd_record_start_over "$WW_DIR/none.raw" ww_click Command2
snd_measure "start-over:" "$WW_DIR/none.raw"
above "$PEAK" "$SILENCE" && ww_fail "a sound was played though none is chosen"

ww_click Command5
gw_wait_exit 30 || ww_fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS after 終了"
echo "PASS"
