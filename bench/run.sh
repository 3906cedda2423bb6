#!/usr/bin/env bash
# Runs every benchmark and prints its figures:
#   bench/run.sh [RUNS]
# installs what is missing (Debian 12, as setup.sh does), builds Release in build-bench,
# then runs the engine benchmark and the start-up benchmark (RUNS runs of the game and of
# the baseline window each, default 20) under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

./setup.sh build-bench -DCMAKE_BUILD_TYPE=Release -DNUBERIKA_BUILD_BENCH=ON \
    -DNUBERIKA_BUILD_TESTS=OFF
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "== The engine alone (Google Benchmark)"
# Ten repetitions; of their aggregates the median, the fastest and the slowest are shown.
build-bench/bench/engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    2>&1 | grep -Ev '_(mean|stddev|cv) '
echo

echo "== Start-up to first frame and peak memory, the game against the baseline window"
game=build-bench/app/nuberika
if [ ! -x "$game" ]; then
    echo "skipped: $game was not built (this tree has no game window yet)"
    exit 0
fi
tests/with_xvfb.sh bench/startup.sh "$game" build-bench/bench/baseline build-bench/bench/first_frame "$runs"
echo

echo "== One handled event with its redraw, through the real window"
tests/with_xvfb.sh env QT_QPA_PLATFORM=xcb build-bench/bench/event_bench 2000
