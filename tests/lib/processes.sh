# shellcheck shell=bash
# Shared by the scripts that start real programs and servers for the tests and the
# benchmarks. Source it from bash; the caller sets the shell options.
#
#   log_err MESSAGE...          prints MESSAGE as a line on the error output
#   require_commands HINT TOOL... [-- MISSING...]
#                               exits 77 (a skip) when a TOOL is not installed or anything
#                               is named as MISSING; HINT says which packages hold them
#   wait_for SECONDS COMMAND... waits for COMMAND to succeed
#   end_process PID [SIGNAL]    ends a process started here: SIGNAL (TERM unless given),
#                               then KILL if it is still there 5 s later
#   run_on_exit HANDLER         runs HANDLER however the script ends, by a signal too
#
# Processes are ended by their PID, never by name.

log_err() { printf '%s\n' "$*" >&2; }

# What follows "--" is missing already: things other than commands the caller looked for.
require_commands() {
    local hint=$1 item commands=yes missing=() them=them
    shift
    for item in "$@"; do
        if [ "$item" = -- ]; then
            commands=""
        elif [ -z "$commands" ] || ! command -v "$item" >/dev/null 2>&1; then
            missing+=("$item")
        fi
    done
    if ((${#missing[@]})); then
        ((${#missing[@]} > 1)) || them=it
        echo "SKIP: ${missing[*]} not installed; ./setup.sh installs $them $hint"
        exit 77
    fi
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

# Politely first, with a signal the process may act on, then for good. A process that is
# not this shell's child (one a former run left) is ended all the same; only the waiting
# for its status is passed over.
end_process() {
    local pid=$1 signal=${2:-TERM} waited=0
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || {
        wait "$pid" 2>/dev/null || true
        return 0
    }
    kill -"$signal" "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && ((waited < 50)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# An interrupted script exits with the status a shell gives for that signal, so that its
# EXIT trap runs.
run_on_exit() {
    # shellcheck disable=SC2064 # the handler's name, given now
    trap "$1" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}
