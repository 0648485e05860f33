#!/usr/bin/env bash
# The generated pictures and sounds, made small enough for a download: sounds as Ogg Vorbis, opaque pictures
# (the map backgrounds) as JPEG, the others with a palette of at most 256 colours (alpha kept). The game looks
# for .ogg before .wav and for .png before .jpg, so each converted file simply takes the original's place.
# Only files newer than their converted copy are converted again.
set -euo pipefail
from=${1:?generated resources} to=${2:?output folder}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
mkdir -p "$to"
convert_one() {
  local from=$1 to=$2 file=$3 target
  case "$file" in
    *.wav) target=$to/${file%.wav}.ogg ;;
    *.png) if [ "$(od -An -tx1 -j25 -N1 "$from/$file" | tr -d ' ')" = 02 ]; then # RGB without alpha
             target=$to/${file%.png}.jpg
           else
             target=$to/$file
           fi ;;
    *) target=$to/$file ;;
  esac
  [ "$target" -nt "$from/$file" ] && return 0
  mkdir -p "$(dirname "$target")"
  case "${target#"$to"/}" in
    Music/*.ogg) oggenc -Q -q -1 -o "$target" "$from/$file" ;; # long loops: the most bytes per second heard
    *.ogg) oggenc -Q -q 1 -o "$target" "$from/$file" ;;
    *.jpg) /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2], quality=88, optimize=True)' \
             "$from/$file" "$target" ;;
    *.png) pngquant --force --skip-if-larger --quality 60-85 --speed 1 --strip --output "$target" "$from/$file" ||
           cp "$from/$file" "$target" ;;
    *) cp "$from/$file" "$target" ;;
  esac
}
export -f convert_one
# The home-screen icons go beside the page (site.sh), not into the game's data.
(cd "$from" && find . -type f ! -name '.*' ! -path './AppIcon/*' -printf '%P\n') | sort |
  xargs -P "$jobs" -I{} bash -c 'convert_one "$1" "$2" "$3"' _ "$from" "$to" {}
