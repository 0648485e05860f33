#!/usr/bin/env bash
# Puts the browser build together as a static site: the page, its script, WebAssembly and data, the web app
# manifest with its icon, and the service worker, whose version is a digest of the build's files so that a
# new build replaces the old cache.
set -euo pipefail
game=${1:?web build folder} icon=${2:?app icon} site=${3:?site folder}
page=$(cd "$(dirname "$0")/../../src/platform/web" && pwd)
rm -rf "$site" && mkdir -p "$site"
cp "$game/zartuga.html" "$site/index.html"
cp "$game/zartuga.js" "$game/zartuga.wasm" "$game/zartuga.data" "$site/"
cp "$page/manifest.webmanifest" "$site/"
pngquant --force --quality 60-90 --strip --output "$site/icon.png" "$icon" || cp "$icon" "$site/icon.png"
files=(./ index.html zartuga.js zartuga.wasm zartuga.data manifest.webmanifest icon.png)
version=$(cd "$site" && cat index.html zartuga.js zartuga.wasm zartuga.data manifest.webmanifest icon.png | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%,}|" "$page/sw.js" >"$site/sw.js"
