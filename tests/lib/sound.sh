# shellcheck shell=bash disable=SC2034  # the variables set here are for the callers
# A private PulseAudio server whose only output is a null sink, and recordings of that
# sink's monitor, for the scripts that listen to the real program. Source it from bash
# after tests/lib/processes.sh; the caller defines fail MESSAGE and ends SOUND_PID and
# RECORDER_PID (end_process) in its exit trap.
#
#   SOUND_RATE                  the sink's and the recordings' sample rate
#   snd_start_server DIR        starts the server, every file of it and its clients in DIR
#                               (its log DIR/pulse.log); exports PULSE_SERVER and
#                               PULSE_COOKIE for the clients; sets SOUND_PID
#   snd_start_recording FILE    records the sink's monitor into FILE (raw, signed 16-bit,
#                               mono); returns once the recording runs; sets RECORDER_PID
#   snd_stop_recording_after SECONDS
#                               lets the recording run on until it holds SECONDS more
#                               sound, then stops it
#   snd_nothing_playing         whether the server plays nothing for any client: a sound
#                               started has ended
#   snd_record_start_over FILE CLICK...
#                               records into FILE while the command CLICK... presses "戻る"
#                               on stage 1 with no name placed, which starts the game over:
#                               waits for the names to be dealt anew (tests/lib/
#                               game_window.sh) and for the sound to end
#   snd_measure LABEL FILE      sets PEAK, the recording's maximum amplitude, and PITCH, its
#                               rough frequency in Hz, and prints them after LABEL
#   above A B                   whether the number A is greater than B
#   near PITCH TARGET           whether PITCH lies within a fifth of TARGET

SOUND_RATE=44100
SOUND_DIR=""
SOUND_PID=""
RECORDER_PID=""
RECORDING=""
PEAK=""
PITCH=""

snd_start_server() {
    SOUND_DIR=$1
    local dir=$SOUND_DIR/pulse
    mkdir -m 700 "$dir"
    # Clients, wine's sound driver among them, find the server through PULSE_SERVER alone
    # and never start one of their own.
    export PULSE_SERVER="unix:$dir/native" PULSE_COOKIE=$dir/cookie
    HOME=$dir XDG_CONFIG_HOME=$dir/config PULSE_STATE_PATH=$dir/state PULSE_RUNTIME_PATH=$dir/runtime \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --realtime=no --high-priority=no \
        --log-target=file:"$SOUND_DIR/pulse.log" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        -L "module-null-sink sink_name=bell rate=$SOUND_RATE" </dev/null &
    SOUND_PID=$!
    wait_for 30 pactl info >/dev/null 2>&1 || fail "the sound server did not start"
    pactl set-default-sink bell
}

snd_bytes_recorded() { stat -c %s "$1" 2>/dev/null || echo 0; }

snd_start_recording() {
    RECORDING=$1
    parec -d bell.monitor --raw --format=s16le --rate=$SOUND_RATE --channels=1 --latency-msec=20 \
        >"$RECORDING" 2>"$SOUND_DIR/parec.log" &
    RECORDER_PID=$!
    # shellcheck disable=SC2317 # called through wait_for
    recording_grew() { (($(snd_bytes_recorded "$RECORDING") > 0)); }
    wait_for 10 recording_grew || fail "the recorder did not start: $(cat "$SOUND_DIR/parec.log")"
}

# parec loses what it has not written yet when ended otherwise than with SIGINT.
snd_stop_recording_after() {
    local want
    want=$(($(snd_bytes_recorded "$RECORDING") + $(awk -v s="$1" -v r=$SOUND_RATE 'BEGIN { print int(s * r) * 2 }')))
    # shellcheck disable=SC2317 # called through wait_for
    enough() { (($(snd_bytes_recorded "$RECORDING") >= want)); }
    wait_for 30 enough || fail "the recording stalled"
    end_process "$RECORDER_PID" INT
    RECORDER_PID=""
}

snd_nothing_playing() { [ -z "$(pactl list short sink-inputs)" ]; }

snd_record_start_over() {
    local file=$1 before
    shift
    before=$(gw_names_hash)
    snd_start_recording "$file"
    "$@"
    # shellcheck disable=SC2317 # called through wait_for
    names_dealt() { [ "$(gw_names_hash)" != "$before" ]; }
    wait_for 20 names_dealt || fail "戻る on stage 1 did not start the game over"
    # The sound may start a moment after the names are shown (under wine it does).
    sleep 0.5
    wait_for 20 snd_nothing_playing || fail "a sound was still playing after 20 s"
    snd_stop_recording_after 0.5
}

# A silent recording has no pitch worth printing.
snd_measure() {
    local label=$1 stat
    stat=$(sox -t raw -r $SOUND_RATE -e signed -b 16 -c 1 "$2" -n stat 2>&1)
    PEAK=$(awk '/^Maximum amplitude/ { print $3 }' <<<"$stat")
    PITCH=$(awk '/^Rough +frequency/ { print $3 }' <<<"$stat")
    if above "$PEAK" 0; then
        printf '   %-14s maximum amplitude %s, rough frequency %s Hz\n' "$label" "$PEAK" "$PITCH"
    else
        printf '   %-14s maximum amplitude %s\n' "$label" "$PEAK"
    fi
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# sox's rough frequency of a short tone.
near() { awk -v p="$1" -v t="$2" 'BEGIN { exit !(p > t * 0.8 && p < t * 1.2) }'; }
