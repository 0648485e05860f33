#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf (with FreeType) and SDL2_mixer as static WebAssembly libraries from
# Debian's source packages with Debian's emscripten, into "$1" (the cache folder). Emscripten's own ports
# would download their sources, so they are never used. A library already built there with the same options
# is kept; one whose options changed here is built again.
set -euo pipefail
cache=${1:?cache folder}
prefix=$cache/prefix src=$cache/src build=$cache/build
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
export NODE_PATH=/usr/share/nodejs EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo

# apt-get source needs deb-src lines for the same mirror as the binary packages.
has_sources() { grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; }
if ! has_sources; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/zartuga-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/zartuga-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi

mkdir -p "$src" "$build" "$prefix/lib/pkgconfig"
source_dir() { compgen -G "$src/$1-[0-9]*/" | head -n 1; }
for package in libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer; do
  if [ -z "$(source_dir "$package")" ]; then
    (cd "$src" && apt-get source -qq "$package" >/dev/null 2>&1) || { echo "web: apt-get source $package failed"; exit 1; }
  fi
done
version_of() { basename "$(source_dir "$1")" | sed -E 's/^[^0-9]*-([0-9][0-9.]*).*$/\1/'; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
here=$(cd "$(dirname "$0")" && pwd)
library() { # name source-package cmake-options...
  local name=$1 dir; dir=$(source_dir "$2"); shift 2
  local options; options="$* $(extra_files "$name" | cut -d" " -f1 | xargs -r cat | sha256sum | cut -c1-16)"
  [ -f "$build/$name/.installed" ] && [ "$(cat "$build/$name/.installed")" = "$options" ] && return
  echo "web: building $name from $(basename "$dir")"
  rm -rf "${build:?}/$name"
  extra_files "$name" | while read -r file target; do
    mkdir -p "$(dirname "$build/$name/$target")"
    cp "$file" "$build/$name/$target"
  done
  emcmake cmake -S "$dir" -B "$build/$name" "${common[@]}" "$@" >"$build/$name.configure.log" 2>&1 ||
    { tail -n 30 "$build/$name.configure.log"; exit 1; }
  cmake --build "$build/$name" -j"$jobs" >"$build/$name.build.log" 2>&1 ||
    { tail -n 30 "$build/$name.build.log"; exit 1; }
  cmake --install "$build/$name" >/dev/null
  echo "$options" >"$build/$name/.installed"
}
# Files put into a library's build folder before it is configured (file, then its place there).
extra_files() {
  case "$1" in
    # FreeType takes its module list from the build folder first.
    freetype) echo "$here/ftmodule.h include/freetype/config/ftmodule.h" ;;
  esac
}
library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# No HarfBuzz: the page's font subset carries no shaping tables (no GSUB, GPOS or kern), so HarfBuzz would
# place every glyph at its plain advance just as FreeType alone does, at a third of the download.
# Without it SDL_ttf would space glyphs its own way; ttf_positions.py has it move the pen as HarfBuzz does,
# so the page's text lands where the desktop's does (the browser test compares the two pictures).
/usr/bin/python3 "$here/ttf_positions.py" "$(source_dir libsdl2-ttf)SDL_ttf.c"
library ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  "-DZARTUGA_POSITIONS=$(sha256sum "$here/ttf_positions.py" | cut -c1-16)"
# Pictures through the bundled stb_image, sounds through the bundled decoders: no zlib, libpng or libvorbis.
# Only the formats the page ships (PNG, JPEG; Ogg Vorbis and WAV): every other decoder is download.
library image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF
library mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB

# The static builds install no pkg-config files for the three add-on libraries. emcc reads a plain
# -lSDL2_mixer as a request for its own port (a download), so the mixer is linked under another name.
ln -sf libSDL2_mixer.a "$prefix/lib/libSDL2_mixer_web.a"
pc_file() { # name version requires library
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for WebAssembly, built from the Debian source package
Version: $2
Requires: $3
Libs: -L\${libdir} -l$4
Cflags: -I\${includedir}/SDL2
PC
}
pc_file SDL2_ttf "$(version_of libsdl2-ttf)" "sdl2 freetype2" SDL2_ttf
pc_file SDL2_image "$(version_of libsdl2-image)" sdl2 SDL2_image
pc_file SDL2_mixer "$(version_of libsdl2-mixer)" sdl2 SDL2_mixer_web
# nlohmann-json is header-only; its CMake package is relocatable.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$cache/.libraries-ready"
