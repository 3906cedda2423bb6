#!/usr/bin/env bash
# The start-over beep is heard: the real program runs on a private Xvfb display with a
# private PulseAudio server whose only output is a null sink, and the sink's monitor is
# recorded while the game is driven with real X input.
#   beep_heard.sh PROGRAM SCREEN_PROBE
#
# 1. "次へ" six times (stages 2 to 7) makes no sound; the seventh starts the game over,
#    and the desktop's bell sound is heard.
# 2. A sound theme named in the desktop's settings (an XSettings manager saying
#    Net/SoundThemeName) is the one whose bell is heard, told apart by its pitch.
# 3. With event sounds switched off there (Net/EnableEventSounds 0), the start-over is
#    silent: no bell sound, and no X bell in its place, though the server now plays one
#    for every X bell.
# 4. Where the sound theme has no bell sound, the X bell rings instead: the server's X
#    bell module plays its own tone, told apart from the theme's bell by its pitch.
# 5. As a native Wayland client (under weston's X11 backend, whose seat follows the X
#    pointer), where there is no X bell at all, the start-over plays the theme's bell.
# Exit status 0: passed, 77: skipped (a tool missing), anything else: failed.
# On a failure a screenshot is left as beep_heard_failure.png in the working folder.
set -euo pipefail
PROGRAM=$1
PROBE=$2
# shellcheck source=tests/x11/xsession.sh
source "$(dirname "$0")/../x11/xsession.sh"
# shellcheck source=tests/wayland/weston_session.sh
source "$(dirname "$0")/../wayland/weston_session.sh"
# shellcheck source=tests/lib/sound.sh
source "$(dirname "$0")/../lib/sound.sh"

SILENCE=0.001    # the monitor of a null sink with nothing playing reads exactly 0
HEARD=0.05       # the theme's bell peaks near 0.29, the X bell tone at 0.5
X_BELL_PITCH=440 # the tone the server plays for the X bell
THEME_PITCH=880  # the bell of the test's own sound theme

require_commands "(Debian: pulseaudio pulseaudio-utils sox xsettingsd)" \
    pulseaudio pactl parec sox xsettingsd
xs_require_tools
wl_require_tools

XSETTINGS_PID=""
sound_cleanup() {
    local status=$?
    end_process "$RECORDER_PID"
    end_process "$XSETTINGS_PID"
    end_process "$GAME_PID"
    GAME_PID=""
    wl_cleanup
    end_process "$SOUND_PID"
    xs_cleanup "$status"
}
xs_init
trap sound_cleanup EXIT

fail() {
    log_err "FAIL: $*"
    [ -n "$GAME_PID" ] && screen_probe "save:$PWD/beep_heard_failure.png" >/dev/null 2>&1 &&
        log_err "screenshot: $PWD/beep_heard_failure.png"
    [ -n "$GAME_PID" ] && { log_err "the game's output so far:"; xs_game_log >&2; }
    [ -f "$XS_DIR/pulse.log" ] && { log_err "the sound server's log (end):"; tail -n 20 "$XS_DIR/pulse.log" >&2; }
    exit 1
}

# Makes an XSettings manager publish the settings given, one a line, in place of any
# published before.
publish_settings() {
    end_process "$XSETTINGS_PID"
    printf '%s\n' "$@" >"$XS_DIR/xsettings.conf"
    : >"$XS_DIR/xsettingsd.log"
    xsettingsd -c "$XS_DIR/xsettings.conf" >"$XS_DIR/xsettingsd.log" 2>&1 &
    XSETTINGS_PID=$!
    settings_published() { grep -qs 'Took ownership of selection' "$XS_DIR/xsettingsd.log"; }
    wait_for 20 settings_published || fail "xsettingsd did not take over: $(cat "$XS_DIR/xsettingsd.log")"
}

click() {
    local x y
    read -r x y <<<"$(gw_centre "$1")"
    timeout 30 xdotool mousemove "$x" "$y" click 1
    gw_wait_idle
}


xs_start_xvfb
# libcanberra remembers where it found each sound, in the user's cache folder.
export XDG_CACHE_HOME=$XS_DIR/cache
snd_start_server "$XS_DIR"

# A sound theme of the test's own, besides the system's: a bell of a pitch of its own.
theme=$XS_DIR/data/sounds/nuberika-test
mkdir -p "$theme/stereo"
printf '[Sound Theme]\nName=Nuberika test\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n' \
    >"$theme/index.theme"
sox -n -r $SOUND_RATE -c 2 -b 16 -e signed "$theme/stereo/bell.wav" synth 0.3 sine $THEME_PITCH vol 0.4

echo "1. the start-over after stage 7"
xs_start_game "$PROGRAM" env XDG_DATA_HOME="$XS_DIR/data"
wait_for 30 gw_ten_slots_open || fail "stage 1 is not open after start"
snd_start_recording "$XS_DIR/stages.raw"
for _ in 2 3 4 5 6 7; do click Command1; done
wait_for 20 gw_stage_7_shown || fail "six clicks on 次へ did not bring stage 7"
snd_stop_recording_after 0.5
snd_start_recording "$XS_DIR/start_over.raw"
click Command1
wait_for 20 gw_ten_slots_open || fail "次へ after stage 7 did not bring stage 1 back"
wait_for 20 snd_nothing_playing || fail "a sound was still playing after 20 s"
snd_stop_recording_after 0.3
snd_measure "stages 2 to 7:" "$XS_DIR/stages.raw"
stages_peak=$PEAK
snd_measure "start-over:" "$XS_DIR/start_over.raw"
start_over_pitch=$PITCH
above "$stages_peak" "$SILENCE" && fail "a sound was played before the start-over"
above "$PEAK" "$HEARD" || fail "the start-over beep was not heard"

echo "2. a sound theme named in the desktop's settings"
publish_settings 'Net/SoundThemeName "nuberika-test"'
snd_record_start_over "$XS_DIR/named_theme.raw" click Command2
snd_measure "start-over:" "$XS_DIR/named_theme.raw"
above "$PEAK" "$HEARD" || fail "no bell heard with a theme named"
near "$PITCH" $THEME_PITCH || fail "the bell heard is not the named theme's"

# From here on the server plays a tone of its own for every X bell, as a desktop with a
# bell module does.
sox -n -r $SOUND_RATE -c 1 "$XS_DIR/x_bell.wav" synth 0.3 sine $X_BELL_PITCH vol 0.5
pactl upload-sample "$XS_DIR/x_bell.wav" x-bell
pactl load-module module-x11-bell display="$DISPLAY" sample=x-bell sink=bell >/dev/null ||
    fail "the server's X bell module did not load"

echo "3. event sounds switched off"
publish_settings 'Net/EnableEventSounds 0'
snd_record_start_over "$XS_DIR/switched_off.raw" click Command2
snd_measure "start-over:" "$XS_DIR/switched_off.raw"
above "$PEAK" "$SILENCE" && fail "a sound was played though event sounds are off"
end_process "$XSETTINGS_PID"
XSETTINGS_PID=""
click Command5
gw_wait_exit 30 || fail "the program did not end after 終了"

echo "4. no bell sound in any theme"
# A cache of its own too: the one above remembers where the bell sound was found.
mkdir "$XS_DIR/no-sounds"
xs_start_game "$PROGRAM" env XDG_DATA_HOME="$XS_DIR/no-sounds" XDG_DATA_DIRS="$XS_DIR/no-sounds" \
    XDG_CACHE_HOME="$XS_DIR/no-sounds"
wait_for 30 gw_ten_slots_open || fail "stage 1 is not open after start"
snd_record_start_over "$XS_DIR/x_bell.raw" click Command2
snd_measure "start-over:" "$XS_DIR/x_bell.raw"
above "$PEAK" "$HEARD" || fail "no X bell was heard in place of the missing sound"
near "$PITCH" $X_BELL_PITCH || fail "the sound heard is not the X bell's tone"
click Command5
gw_wait_exit 30 || fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || fail "$(xs_exit_failure)"

echo "5. on Wayland"
start_weston_on_x
start_game_on_wayland
wait_for 60 find_client_area || fail "the window was not drawn under weston within 60 s"
# weston draws its output into its X window: from here on the X screen shows the game.
ORIGIN_X=$((ORIGIN_X + OUTPUT_X))
ORIGIN_Y=$((ORIGIN_Y + OUTPUT_Y))
wait_for 30 gw_ten_slots_open || fail "stage 1 is not open after start"
enter_window
snd_record_start_over "$XS_DIR/wayland.raw" click Command2
snd_measure "start-over:" "$XS_DIR/wayland.raw"
above "$PEAK" "$HEARD" || fail "the start-over beep was not heard on Wayland"
near "$PITCH" "$start_over_pitch" || fail "the sound heard on Wayland is not the theme's bell"
enter_window
click Command5
gw_wait_exit 30 || fail "the program did not end after 終了"
[ "$GAME_STATUS" = 0 ] || fail "$(xs_exit_failure)"
echo "PASS"
