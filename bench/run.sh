#!/usr/bin/env bash
# Runs every benchmark and prints its figures:
#   bench/run.sh [RUNS]
# installs what is missing (Debian 12, as setup.sh does), builds Release in build-bench,
# then runs the engine benchmark, the start-up benchmark (RUNS interleaved rounds of the
# game and its two floors, default 60) and the count of instructions to the first frame
# under Xvfb, and the cost of one event through the real window.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-60}

./setup.sh bench
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "== The engine alone (Google Benchmark)"
# Ten repetitions; of their aggregates the median, the fastest and the slowest are shown.
if [ -x build-bench/bench/engine_bench ]; then
    build-bench/bench/engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        2>&1 | grep -Ev '_(mean|stddev|cv) '
else
    echo "skipped: no Google Benchmark in this build (Debian: libbenchmark-dev)"
fi
echo

echo "== Start-up to first frame and peak memory, the game against its two floors"
game=build-bench/app/nuberika
if [ ! -x "$game" ]; then
    echo "skipped: $game was not built (this tree has no game window yet)"
    exit 0
fi
tests/with_xvfb.sh bench/startup.sh "$game" build-bench/bench/floor build-bench/bench/baseline \
    build-bench/bench/first_frame "$runs"
echo

echo "== Instructions to the first frame (callgrind), the game against its two floors"
tests/with_xvfb.sh bench/instructions.sh "$game" build-bench/bench/floor build-bench/bench/baseline |
    awk '{ n[NR] = $2; print "  " $1 ": " $2 }
         END { printf "  game / floor %.3f, game / baseline %.3f (target: game / floor at most 1.05)\n", n[1] / n[2], n[1] / n[3] }'
echo

echo "== One handled event with its redraw, through the real window"
tests/with_xvfb.sh env QT_QPA_PLATFORM=xcb build-bench/bench/event_bench 2000
