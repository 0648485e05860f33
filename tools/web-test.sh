#!/usr/bin/env bash
# Builds the browser version (tools/web.sh) and plays it in headless chromium as a phone would
# (tools/web/test/browser-test.js): top screen, a battle by touch, saves across a reload and a new browser
# process, the top screen against the native picture of it; first, the start on a slow phone against its
# budgets (cold and warm first frame, bytes before it) and a battle's busiest frames with the CPU slowed. Pictures go to $ZARTUGA_WEB_SHOTS (default
# build/web/test-shots). The browser is Debian's chromium driven by puppeteer-core from npm (no browser
# download); $ZARTUGA_CHROMIUM names another.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${ZARTUGA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zartuga-web}
shots=${ZARTUGA_WEB_SHOTS:-$root/build/web/test-shots}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

bash tools/web.sh --no-serve --with-test
# The whole download, as tools/web/serve.py sends it (the brotli copy where there is one); the test's own page
# is no part of it.
budget=6000000
total=$(find build/web/site -type f ! -name '*.br' ! -name '*.gz' ! -name 'zartuga-test.*' | while read -r f; do
  if [ -f "$f.br" ]; then stat -c %s "$f.br"; else stat -c %s "$f"; fi
done | awk '{ s += $1 } END { print s }')
if [ "$total" -gt "$budget" ]; then
  echo "web: the download is $total bytes compressed, over the budget of $budget" >&2
  exit 1
fi
echo "ok: the download is $total bytes compressed (budget $budget)"
# Debian's node and npm only where none is installed, so a machine's own node is left alone.
extra=(chromium)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
bash tools/setup.sh "${extra[@]}"

# The libc++ stand-ins of the web build against the values a complete library gives.
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -O1 -isystem src/platform/web/compat tools/web/test/charconv_check.cpp \
  -o build/web/charconv_check.js
node --no-experimental-fetch build/web/charconv_check.js

tester=$cache/browser-test
if [ ! -d "$tester/node_modules/puppeteer-core" ] || ! cmp -s tools/web/test/package.json "$tester/package.json"; then
  mkdir -p "$tester"
  cp tools/web/test/package.json "$tester/"
  (cd "$tester" && npm install --silent --no-audit --no-fund --no-package-lock)
fi

# The native picture of the top screen, drawn from the same pictures and font as the page.
native=$root/build/web/native
mkdir -p "$native"
printf '{"font_path": "%s"}\n' "$root/build/web/font/ZartugaSans.otf" >"$native/settings.json"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/zartuga shots "$native" --scene Top --size 390x844 \
  --resources "$root/build/web/resources" --settings "$native/settings.json" >/dev/null

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
# Served as a good host serves it: precompressed, digest-named files cached for good.
/usr/bin/python3 tools/web/serve.py build/web/site "$port" >build/web/http.log 2>&1 &
server=$!
# The leaderboard service the page signs in to, on an origin of its own: the real server, which replays every
# run it is sent. The rival's run is one the desktop build plays and records.
cmake --build --preset release --target zartuga-server >/dev/null
rival=build/web/rival
rm -rf "$rival" build/web/board.db*
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/zartuga autoplay --dungeon ranking --seed 7 \
  --journal-dir "$rival/journal" --data-dir "$rival/data" >"$rival.txt"
/usr/bin/python3 - "$rival" <<'PY'
import json, re, sys
folder = sys.argv[1]
floor = int(re.search(r"best wave (\d+)", open(folder + ".txt").read()).group(1))
journal = json.load(open(folder + "/journal/run-1.json"))
json.dump({"board": "ranking", "floor": floor, "journal": journal}, open(folder + "/report.json", "w"))
PY
board_port=$(free_port)
build/release/zartuga-server --db build/web/board.db --listen "127.0.0.1:$board_port" >build/web/board.log 2>&1 &
board=$!
trap 'kill "$server" "$board" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$board_port/v1/health')" 2>/dev/null && break
  sleep 0.1
done
ZARTUGA_WEB_SERVER_LOG=$root/build/web/http.log NODE_PATH=$tester/node_modules node tools/web/test/browser-test.js \
  "http://127.0.0.1:$port/" "$native/Top.png" "$shots" "http://127.0.0.1:$board_port" "$rival/report.json"
