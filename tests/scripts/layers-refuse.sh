#!/usr/bin/env bash
# The layer check (cmake/CheckIncludes.cmake) on a small tree of its own: what the table allows passes, and a
# wrong-way include fails with its file, line and include, also one reached through a header of the layer.
# usage: layers-refuse.sh SOURCE_DIR
set -euo pipefail
repo=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform/sdl" "$tree/src/battle"
echo '#pragma once' > "$tree/src/platform/Engine.h"
echo '#pragma once' > "$tree/src/platform/sdl/Window.h"
echo '#pragma once' > "$tree/src/battle/Rules.h"

# Which files make up the layer, the include to check in one of them, and what the check must say.
check() {
  local what=$1 expected=$2
  shift 2
  printf '%s\n' "$@" > "$tree/sources"
  local out rc=0
  out=$(cmake -DTABLE="$repo/cmake/layers.txt" -DROOT="$tree" -DSOURCES="$tree/sources" -DSTAMP="$tree/stamp" \
              -DDEPFILE="$tree/stamp.d" -P "$repo/cmake/CheckIncludes.cmake" 2>&1) || rc=$?
  if [ -z "$expected" ]; then
    [ "$rc" = 0 ] || { echo "FAIL $what: refused: $out"; exit 1; }
  else
    [ "$rc" != 0 ] || { echo "FAIL $what: passed"; exit 1; }
    grep -qxF "$expected" <<<"$out" || { echo "FAIL $what: said: $out"; exit 1; }
  fi
  echo "ok $what"
}

printf '#include "platform/Engine.h"\n#include "battle/Rules.h"\n' > "$tree/src/battle/Fine.cpp"
check "the game on the engine" "" src/battle/Fine.cpp

printf '#include "platform/Engine.h"\n#include "battle/Rules.h"\n' > "$tree/src/platform/Engine.cpp"
check "the engine on the game" \
  'src/platform/Engine.cpp:2: error: platform may not include "battle/Rules.h" (battle; see cmake/layers.txt)' \
  src/platform/Engine.cpp

printf '#pragma once\n\n#include "platform/sdl/Window.h"\n' > "$tree/src/battle/Rules.h"
check "the game on a backend, through its own header" \
  'src/battle/Rules.h:3: error: battle may not include "platform/sdl/Window.h" (platform/sdl; see cmake/layers.txt)' \
  src/battle/Fine.cpp
