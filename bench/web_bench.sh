#!/usr/bin/env bash
# The web edition's benchmark: builds the site into build-bench-site/, installs the
# pinned Lighthouse and Playwright of bench/web/ (no browser is downloaded: Debian's
# chromium is used), and prints first-visit bytes, paint and input timings against a
# floor page, and Lighthouse's scores.
#   bench/web_bench.sh [RUNS]      (visits of each page, 15 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh --browser build-bench-site >/dev/null

export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
web/tools/npm_ci.sh bench/web
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $(/usr/bin/chromium --version 2>/dev/null)"
exec node bench/web/web_bench.mjs build-bench-site "${1:-15}"
