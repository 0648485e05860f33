#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine:
#   bash tools/web.sh              build, then serve on http://127.0.0.1:PORT/ (PORT: $ZARTUGA_WEB_PORT or 8080)
#   bash tools/web.sh --out DIR    build, then write the static site into DIR for any web server
#   bash tools/web.sh --no-serve   build only (build/web/site)
#   bash tools/web.sh --with-test  also the page with the browser test's hook, which `?test` loads (tools/web-test.sh)
# Installs the Debian packages it needs; the SDL2 libraries are built for WebAssembly from Debian's source
# packages once, into a cache folder ($ZARTUGA_WEB_CACHE, else ~/.cache/zartuga-web) that later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=""
serve=1
pages=(zartuga)
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=${2:?--out needs a folder}; serve=0; shift 2 ;;
    --no-serve) serve=0; shift ;;
    --with-test) pages+=(zartuga-test); shift ;;
    *) echo "usage: bash tools/web.sh [--out DIR] [--no-serve] [--with-test]" >&2; exit 2 ;;
  esac
done
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
cache=${ZARTUGA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zartuga-web}
build=$root/build/web
site=$build/site
say() { echo "web: $*"; }
start=$SECONDS

bash tools/setup.sh emscripten dpkg-dev python3-fonttools python3-pil fonts-noto-cjk pngquant vorbis-tools brotli strace

# The pictures and sounds come from the native generator, as on the desktop.
say "native build of the pictures and sounds"
cmake --preset release >/dev/null
cmake --build --preset release --target zartuga zartuga_assets >/dev/null

say "libraries in $cache"
bash tools/web/libs.sh "$cache"

say "resources for the page"
bash tools/web/resources.sh "$root/build/release/resources" "$build/resources"
/usr/bin/python3 tools/web/font_subset.py "$root" /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
  "$build/font/ZartugaSans.otf"
say "what the first screen needs, and the order the rest streams in"
printf '{"font_path": "%s"}\n' "$build/font/ZartugaSans.otf" >"$build/plan-settings.json"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/python3 tools/web/stream_plan.py "$root/build/release/zartuga" \
  "$build/resources" "$build/plan-settings.json" "$build/core" "$build/stream.json"

say "the game to WebAssembly"
export NODE_PATH=/usr/share/nodejs EM_PKG_CONFIG_PATH=$cache/prefix/lib/pkgconfig
emcmake cmake -S "$root" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_PREFIX_PATH=$cache/prefix" "-DCMAKE_FIND_ROOT_PATH=$cache/prefix" \
  "-DZARTUGA_WEB_RESOURCES=$build/core" "-DZARTUGA_WEB_PLAN=$build/stream.json" "-DZARTUGA_WEB_FONT=$build/font/ZartugaSans.otf" >/dev/null
rm -f "$build/game/zartuga-test.js" # a page with the test's hook only where asked for
cmake --build "$build/game" --target "${pages[@]}"

say "site"
bash tools/web/site.sh "$build/game" "$root/build/release/resources/AppIcon" "$build/resources" "$build/stream.json" \
  "$site"
say "built in $((SECONDS - start)) s"
# What a browser downloads: the brotli copy where there is one, as tools/web/serve.py sends it.
sent() { if [ -f "$1.br" ]; then stat -c %s "$1.br"; else stat -c %s "$1"; fi; }
say "download (brotli where it saves bytes):"
first=0
for f in "$site"/index.html "$site"/zartuga.*.js "$site"/zartuga.*.wasm "$site"/zartuga.*.data; do
  size=$(sent "$f")
  first=$((first + size))
  printf 'web:   %-28s %9d bytes\n' "$(basename "$f")" "$size"
done
printf 'web:   %-28s %9d bytes\n' "before the first screen" "$first"
streamed=$(find "$site/files" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
printf 'web:   %-28s %9d bytes\n' "streamed behind it" "$streamed"

if [ -n "$out" ]; then
  mkdir -p "$out"
  cp -r "$site"/. "$out"/
  say "static site written to $out"
fi
if [ "$serve" -eq 1 ]; then
  port=${ZARTUGA_WEB_PORT:-8080}
  say "serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec /usr/bin/python3 tools/web/serve.py "$site" "$port"
fi
