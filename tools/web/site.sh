#!/usr/bin/env bash
# Puts the browser build together as a static site: the page; its script, WebAssembly and start-up data under
# names that carry a digest of their content (so a browser may keep them for good and a new build replaces
# them without a stale mix); the pictures and sounds that stream in behind the first screen, named the same
# way; the web app manifest with its icons; and the service worker, whose version is a digest of the whole
# build. Every file a server would compress is also written compressed beside it (.br, .gz) for servers
# that send those as they are (tools/web/serve.py, or nginx's brotli_static and gzip_static).
set -euo pipefail
game=${1:?web build folder} icons=${2:?folder of the app icons by size} resources=${3:?page resources}
plan=${4:?stream plan} site=${5:?site folder}
page=$(cd "$(dirname "$0")/../../src/platform/web" && pwd)
rm -rf "$site" && mkdir -p "$site"
digest() { sha256sum "$1" | cut -c1-12; }
hashed() { # file, name in the site without its extension, extension
  local name; name="$2.$(digest "$1").$3"
  cp "$1" "$site/$name"
  echo "$name"
}
js=$(hashed "$game/zartuga.js" zartuga js)
wasm=$(hashed "$game/zartuga.wasm" zartuga wasm)
data=$(hashed "$game/zartuga.data" zartuga data)
# The page with the browser test's hook, where the build made one (tools/web.sh --with-test): its own script
# and WebAssembly over the same start-up data.
test_js="" test_wasm=""
if [ -f "$game/zartuga-test.js" ]; then
  cmp -s "$game/zartuga.data" "$game/zartuga-test.data" || { echo "site: the test page packs other data" >&2; exit 1; }
  test_js=$(hashed "$game/zartuga-test.js" zartuga-test js)
  test_wasm=$(hashed "$game/zartuga-test.wasm" zartuga-test wasm)
fi
cp "$page/manifest.webmanifest" "$site/"
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).resize((32, 32), Image.LANCZOS).save(sys.argv[2], optimize=True)' \
  "$icons/192.png" "$site/icon-32.png"
for size in 192 512; do
  pngquant --force --quality 60-90 --strip --output "$site/icon-$size.png" "$icons/$size.png" ||
    cp "$icons/$size.png" "$site/icon-$size.png"
done
# A maskable icon: the launcher may cut it to any shape within the middle 80 %, so the picture sits inside
# that circle on the page's own colour.
/usr/bin/python3 - "$icons/512.png" "$site/icon-maskable-512.png" <<'PY'
import sys
from PIL import Image
icon = Image.open(sys.argv[1]).convert("RGBA")
canvas = Image.new("RGBA", (512, 512), (0x1b, 0x14, 0x26, 255))
inner = int(512 * 0.70)
canvas.alpha_composite(icon.resize((inner, inner), Image.LANCZOS), ((512 - inner) // 2, (512 - inner) // 2))
canvas.convert("RGB").save(sys.argv[2], optimize=True)
PY

# The streamed files, and the page's table of them: where each one is, what each screen waits for. They travel
# in parts of about PART bytes, in the order play needs them: a request costs a slow phone more than its bytes
# (and the page a moment of its frame), and a part still arrives in well under a second.
build=$(/usr/bin/python3 - "$resources" "$plan" "$site" "$js" "$wasm" "$data" "$test_js" "$test_wasm" <<'PY'
import hashlib, json, os, sys
resources, plan_path, site, js, wasm, data, test_js, test_wasm = sys.argv[1:9]
PART = 160 * 1024
plan = json.load(open(plan_path, encoding="utf-8"))
files, parts, body, members = {}, [], b"", []
def close_part():
    global body, members
    url = "files/part-%d.%s.bin" % (len(parts), hashlib.sha256(body).hexdigest()[:12])
    os.makedirs(os.path.join(site, "files"), exist_ok=True)
    open(os.path.join(site, url), "wb").write(body)
    parts.append([url, members])
    body, members = b"", []
for path in plan["stream"]:
    content = open(os.path.join(resources, path), "rb").read()
    files[path] = [len(parts), len(body), len(content)]
    body += content
    members.append(path)
    if len(body) >= PART:
        close_part()
if members:
    close_part()
table = {"js": js, "wasm": wasm, "data": data, "first": plan["first"], "stream": plan["stream"], "files": files,
         "parts": parts, "needs": plan["needs"]}
if test_js:
    table["test"] = {"js": test_js, "wasm": test_wasm}
print(json.dumps(table, separators=(",", ":"), sort_keys=True))
PY
)
# The page: the script under its digest name and the build's table where the shell expects it (the page
# asks for the script, WebAssembly and data itself, once it has painted).
BUILD="$build" JS="$js" /usr/bin/python3 - "$game/zartuga.html" "$site/index.html" <<'PY'
import os, sys
text = open(sys.argv[1], encoding="utf-8").read()
for old, new in (('src="zartuga.js"', 'src="' + os.environ["JS"] + '"'), ('"@BUILD@"', os.environ["BUILD"])):
    if old not in text:
        sys.exit("site: the page has no " + old)
    text = text.replace(old, new)
open(sys.argv[2], "w", encoding="utf-8").write(text)
PY

# What the service worker keeps for offline play: everything but itself (and but the test's page, which only
# a worker registered by the test keeps).
mapfile -t files < <(cd "$site" && find . -type f ! -name sw.js ! -name 'zartuga-test.*' -printf '%P\n' | sort)
version=$(cd "$site" && cat "${files[@]}" $test_js $test_wasm | sha256sum | cut -c1-16)
list=$(printf '"%s",' ./ "${files[@]}")
tests=""
[ -z "$test_js" ] || tests="\"$test_js\",\"$test_wasm\""
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%,}|" -e "s|@TEST_FILES@|$tests|" "$page/sw.js" >"$site/sw.js"

# Compressed copies of what compresses (pictures and sounds already are), kept only where they save bytes.
find "$site" -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.data' -o -name '*.json' \
  -o -name '*.webmanifest' \) -print0 |
  xargs -0 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" -I{} sh -c 'brotli -f -q 11 -o "$1.br" "$1" && gzip -9 -k -f -n "$1"' _ {}
for packed in $(find "$site" -name '*.br' -o -name '*.gz'); do
  [ "$(stat -c %s "$packed")" -lt "$(stat -c %s "${packed%.*}")" ] || rm "$packed"
done
