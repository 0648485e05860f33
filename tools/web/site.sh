#!/usr/bin/env bash
# Puts the browser build together as a static site: the page, its script, WebAssembly and data, the web app
# manifest with its icon, and the service worker, whose version is a digest of the build's files so that a
# new build replaces the old cache.
set -euo pipefail
game=${1:?web build folder} icons=${2:?folder of the app icons by size} site=${3:?site folder}
page=$(cd "$(dirname "$0")/../../src/platform/web" && pwd)
rm -rf "$site" && mkdir -p "$site"
cp "$game/zartuga.html" "$site/index.html"
cp "$game/zartuga.js" "$game/zartuga.wasm" "$game/zartuga.data" "$site/"
cp "$page/manifest.webmanifest" "$site/"
files=(./ index.html zartuga.js zartuga.wasm zartuga.data manifest.webmanifest)
for size in 192 512; do
  pngquant --force --quality 60-90 --strip --output "$site/icon-$size.png" "$icons/$size.png" ||
    cp "$icons/$size.png" "$site/icon-$size.png"
  files+=("icon-$size.png")
done
version=$(cd "$site" && cat "${files[@]:1}" | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%,}|" "$page/sw.js" >"$site/sw.js"
