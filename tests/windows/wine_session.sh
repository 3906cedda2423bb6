#!/usr/bin/env bash
# One wine session for a whole test run of the Windows build: a fresh wine prefix, a
# private Xvfb display, a wine server kept warm between programs, and wine's services
# already running, so that no test waits on a prefix being made or a service started.
#
#   wine_session.sh start SESSION_DIR   makes the session (removing any left in that folder)
#   wine_session.sh run SESSION_DIR [--display] PROGRAM.exe [ARGS...]
#                                       runs a Windows program in it, with its exit status;
#                                       with --display, one that needs the display
#   wine_session.sh stop SESSION_DIR    ends its processes and removes the prefix
#
# Scripts source SESSION_DIR/env for the session's environment. Where wine is not
# installed, start says so and succeeds, and every run exits 77 (a skip) with that
# message; without Xvfb the session has no display, which programs without windows do
# not need.
#
# Every process started here is recorded and ended by its PID or through its own wine
# server (wineserver -k), never by name.
set -euo pipefail
# shellcheck source=tests/lib/processes.sh
source "$(dirname "$0")/../lib/processes.sh"

usage() {
    echo "usage: wine_session.sh start|stop SESSION_DIR | run SESSION_DIR [--display] PROGRAM [ARGS...]" >&2
    exit 2
}
(($# >= 2)) || usage
action=$1
session=$2
shift 2

# The environment every program of the session runs in: no debug output, no prompts to
# install Mono or Gecko, no menu entries written under HOME, and a HOME of its own.
write_env() {
    local dir=$1
    {
        printf 'export WINEPREFIX=%q\n' "$dir/prefix"
        printf 'export HOME=%q\n' "$dir/home"
        printf 'export XDG_RUNTIME_DIR=%q\n' "$dir/runtime"
        echo 'export WINEDEBUG=-all'
        # Wine passes text to and from the host (file names, command lines, the title in
        # WM_NAME) in the host's character set: a bare system has none but ASCII, which
        # turns every Japanese character into "?". A desktop that runs wine has UTF-8.
        echo 'export LC_ALL=C.UTF-8'
        echo 'unset LANGUAGE'
        echo "export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'"
        # No sound server unless a test starts its own.
        printf 'export PULSE_SERVER=%q\n' "unix:$dir/no-sound-server"
    } >"$dir/env"
}

stop() {
    local dir=$1
    [ -d "$dir" ] || return 0
    if [ -f "$dir/env" ] && command -v wineserver >/dev/null 2>&1; then
        # shellcheck source=/dev/null
        (source "$dir/env" && [ -d "$WINEPREFIX" ] && wineserver -k) >/dev/null 2>&1 || true
    fi
    [ -f "$dir/xvfb.pid" ] && end_process "$(cat "$dir/xvfb.pid")"
    rm -rf "$dir"
}

# Starts Xvfb on a free display of its own (it picks the number and writes it once it
# accepts connections); adds DISPLAY and XAUTHORITY to the session's environment.
start_xvfb() {
    local dir=$1 cookie fd display="" waited=0
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$dir/server.auth"
    xauth -q -f "$dir/server.auth" add :0 . "$cookie"
    : >"$dir/display"
    exec {fd}>"$dir/display"
    # A black root window: nothing but the programs' own drawing shows their colours.
    Xvfb -displayfd "$fd" -auth "$dir/server.auth" -nolisten tcp -noreset -br \
        -screen 0 1280x1024x24 -dpi 96 </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    exec {fd}>&-
    while ! display=$(grep -m1 -E '^[0-9]+$' "$dir/display" 2>/dev/null); do
        if ! kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || ((waited >= 200)); then
            echo "Xvfb did not start:" >&2
            cat "$dir/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    : >"$dir/client.auth"
    xauth -q -f "$dir/client.auth" add ":$display" . "$cookie"
    {
        echo "export DISPLAY=:$display"
        printf 'export XAUTHORITY=%q\n' "$dir/client.auth"
    } >>"$dir/env"
}

start() {
    local dir=$1 began=$SECONDS
    stop "$dir"
    mkdir -p "$dir/home"
    mkdir -m 700 "$dir/runtime"
    for tool in wine wineserver; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool not installed; ./setup.sh windows installs it (Debian: wine wine64)" |
                tee "$dir/unavailable"
            return 0
        fi
    done
    dir=$(cd "$dir" && pwd)
    write_env "$dir"
    if command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
        start_xvfb "$dir"
    else
        echo "no Xvfb: the session has no display; ./setup.sh installs it (Debian: xvfb xauth)" |
            tee "$dir/no-display"
    fi
    # shellcheck source=/dev/null
    source "$dir/env"
    # Everything started here outlives this script: none of it may hold the caller's output
    # open (CTest waits for every holder of a test's output to close it).
    {
        wineboot -i
        # Without a window manager, each window closing would otherwise wait 2 s for one.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
        wineserver -w
        wineserver -p
        # The services that programs start on their first run, started now.
        wine cmd /c exit
    } </dev/null >"$dir/wine.log" 2>&1 || {
        echo "the wine prefix could not be made:" >&2
        tail -n 30 "$dir/wine.log" >&2
        return 1
    }
    echo "wine session ready in $((SECONDS - began)) s: $(wine --version 2>/dev/null)," \
        "display ${DISPLAY:-none}"
}

run() {
    local dir=$1
    shift
    (($# >= 1)) || usage
    if [ ! -f "$dir/env" ]; then
        if [ -f "$dir/unavailable" ]; then
            echo "SKIP: $(cat "$dir/unavailable")"
        else
            echo "SKIP: no wine session in $dir (wine_session.sh start makes one)"
        fi
        exit 77
    fi
    if [ "$1" = --display ]; then
        shift
        if [ -f "$dir/no-display" ]; then
            echo "SKIP: $(cat "$dir/no-display")"
            exit 77
        fi
    fi
    # shellcheck source=/dev/null
    source "$dir/env"
    exec wine "$@"
}

case $action in
    start) start "$session" ;;
    stop) stop "$session" ;;
    run) run "$session" "$@" ;;
    *) usage ;;
esac
