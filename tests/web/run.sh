#!/usr/bin/env bash
# Runs the browser tests against a site built by web/build.sh, in Debian's chromium.
#   tests/web/run.sh SITE_DIR [playwright test options...]
# NUBERIKA_STORM_SEED and NUBERIKA_STORM_EVENTS replay or lengthen the random storm.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: tests/web/run.sh SITE_DIR [playwright options...]" >&2; exit 2; }
site=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
[ -x /usr/bin/chromium ] || { echo "tests/web: /usr/bin/chromium is missing (./setup.sh --browser installs it)" >&2; exit 1; }

# Playwright and axe-core as the lock pins them; Playwright must never fetch a browser.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
"$here/../../web/tools/npm_ci.sh" "$here"

cd "$here"
NUBERIKA_SITE=$site exec node_modules/.bin/playwright test "$@"
