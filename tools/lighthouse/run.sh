#!/usr/bin/env bash
# Lighthouse's mobile audit (Performance, Accessibility, Best practices, SEO) of the browser build as
# tools/web/serve.py serves it, in Debian's chromium: prints the four scores and the first paints, and
# writes the whole report to $1 (default build/web/lighthouse.json). Builds the site first unless
# --no-build is given. Lighthouse itself is pinned in package-lock.json beside this script.
#   bash tools/lighthouse/run.sh [--no-build] [REPORT.json]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
report=$(realpath -m "${1:-$root/build/web/lighthouse.json}")
[ "$build" -eq 0 ] || bash tools/web.sh --no-serve
bash tools/setup.sh chromium
(cd tools/lighthouse && [ -x node_modules/.bin/lighthouse ] || npm ci --silent --no-audit --no-fund)
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 tools/web/serve.py build/web/site "$port" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
# GPU compositing (SwiftShader) as a phone composites: headless chromium otherwise reads every WebGL frame
# back in software, which is the headless machine's cost, not the page's.
flags="--headless=new --disable-dev-shm-usage --use-angle=swiftshader --enable-gpu-compositing --ignore-gpu-blocklist"
[ "$(id -u)" -ne 0 ] || flags+=" --no-sandbox"
# A fixed seed and date, as the browser test opens it: the same screen every run.
CHROME_PATH=${ZARTUGA_CHROMIUM:-/usr/bin/chromium} tools/lighthouse/node_modules/.bin/lighthouse \
  "http://127.0.0.1:$port/?seed=1&date=2026-12-22" --quiet --output=json --output-path="$report" \
  --only-categories=performance,accessibility,best-practices,seo --chrome-flags="$flags"
node -e '
const r = require(process.argv[1]);
for (const [id, c] of Object.entries(r.categories)) console.log(`lighthouse: ${c.title} ${Math.round(c.score * 100)}`);
for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index", "interactive"]) {
  const a = r.audits[id]; if (a) console.log(`lighthouse:   ${a.title}: ${a.displayValue}`);
}
for (const a of Object.values(r.audits)) if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "notApplicable") console.log(`lighthouse:   below 90: ${a.title} (${a.displayValue || a.score})`);
' "$report"
