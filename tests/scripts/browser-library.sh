#!/usr/bin/env bash
# The browser build compiles with the C++ library of the packaged emscripten (libc++ 13), which lacks parts of
# C++20 that the desktop compiler takes. A use of one is caught here, by every desktop test run, before a
# browser build fails on it. Usage: browser-library.sh <source folder>
set -euo pipefail
missing='std::(bit_cast|jthread|stop_token|stop_source|format|source_location)\b|#include <(bit|format|source_location|stop_token)>'
# Comments may name them (to say why something else is used).
if found=$(grep -rnE --include='*.cpp' --include='*.h' "$missing" "$1" | grep -vE '^[^:]+:[0-9]+:\s*//'); then
    echo "$found"
    echo "browser-library: the browser build's C++ library has none of the above (see platform/Bits.h for a float's bits)"
    exit 1
fi
