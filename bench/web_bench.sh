#!/usr/bin/env bash
# The web edition's benchmark: builds the site into build-bench-site/, installs the
# pinned Lighthouse and Playwright of bench/web/ (no browser is downloaded: Debian's
# chromium is used), and prints first-visit bytes, paint and input timings against a
# floor page, and Lighthouse's scores.
#   bench/web_bench.sh [RUNS]      (visits of each page, 15 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh --web --browser --target nuberika_web wasm >/dev/null
web/build.sh build-bench-site >/dev/null

export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
stamp=bench/web/node_modules/.nuberika-lock
lock_sum=$(sha256sum bench/web/package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
    (cd bench/web && npm ci --no-audit --no-fund)
    echo "$lock_sum" > "$stamp"
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $(/usr/bin/chromium --version 2>/dev/null)"
exec node bench/web/web_bench.mjs build-bench-site "${1:-15}"
