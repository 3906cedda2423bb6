#!/usr/bin/env bash
# Fuzzes the engine with libFuzzer for SECONDS (default 600): every input is a run of
# random events, played on the engine and on the reference model with the board checked
# after every event (tests/fuzz/event_bytes.h). Installs clang and libFuzzer when missing
# (Debian 12, as root or through sudo), builds in build-fuzz, fuzzes a fresh copy of the
# committed seed corpus, and prints executions per second and coverage at the end.
#   tests/fuzz/run.sh [SECONDS]
# A failure leaves its input in build-fuzz/fuzz-artifacts/; replay it with
#   NUBERIKA_FUZZ_TRACE=1 build-fuzz/tests/fuzz/event_fuzzer FILE
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}

./setup.sh fuzz

# The committed corpus stays as it is: libFuzzer adds what it finds to a copy.
work=build-fuzz/fuzz-corpus
rm -rf "$work"
mkdir -p "$work" build-fuzz/fuzz-artifacts
cp tests/fuzz/corpus/* "$work"/
log=build-fuzz/fuzz.log

status=0
build-fuzz/tests/fuzz/event_fuzzer "$work" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-artifacts/ \
    >"$log" 2>&1 || status=$?

last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
echo "fuzzed for ${seconds} s: ${last}"
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" || true
echo "corpus: $(ls "$work" | wc -l) inputs (committed: $(ls tests/fuzz/corpus | wc -l)); log: $log"
if ((status != 0)); then
    tail -n 60 "$log"
    echo "the fuzzer failed (exit $status); inputs in build-fuzz/fuzz-artifacts/"
fi
exit "$status"
