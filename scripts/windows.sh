#!/usr/bin/env bash
# Builds the game for 64-bit Windows into build-windows/sevenarms-VERSION-windows-x86_64.zip with
# mingw-w64; --test then checks the Windows programs under wine (tools/windows/test.sh).
# SDL2, SDL2_image and SDL2_mixer come from Debian's source packages, compiled once into a cache
# folder (SEVENARMS_WINDOWS_CACHE, default ~/.cache/sevenarms-windows) that later runs reuse, as
# does GoogleTest. The pictures, sounds and stage layouts are made by the native build's own tools
# in build/; the game itself is built by the project's CMakeLists.txt through
# tools/windows/mingw64.cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WINDOWS_BUILD_DIR:-$root/build-windows}
cache=${SEVENARMS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sevenarms-windows}
host=${BUILD_DIR:-$root/build}
jobs=$(nproc)
mode=build
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  *) echo "usage: scripts/windows.sh [--test]" >&2; exit 2 ;;
esac
say() { echo "windows.sh: $*"; }
. "$root/scripts/debian.sh"

packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          libz-mingw-w64-dev cmake dpkg-dev googletest)
[ "$mode" = test ] && packages+=(wine64 xvfb xauth xdotool unzip)
install_missing "${packages[@]}"

# --- SDL and GoogleTest for Windows, once ------------------------------------------------------
sdl_versions="libsdl2 libsdl2-image libsdl2-mixer googletest"
prefix=$cache/prefix
toolchain=$root/tools/windows/mingw64.cmake

fetch_sources() { fetch_sdl_sources "$cache/src"; }

# cmake_install NAME SOURCE ARGS...: configures, builds and installs one library into the prefix.
cmake_install() {
  local name=$1 src=$2; shift 2
  say "building $name"
  rm -rf "$cache/obj/$name"
  cmake -S "$src" -B "$cache/obj/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" >"$cache/obj/$name.log" 2>&1 || { tail -20 "$cache/obj/$name.log" >&2; exit 1; }
  cmake --build "$cache/obj/$name" -j"$jobs" --target install >>"$cache/obj/$name.log" 2>&1 ||
    { tail -20 "$cache/obj/$name.log" >&2; exit 1; }
}

build_libraries() {
  fetch_sources
  local src=$cache/src sdl img mix t0=$SECONDS
  sdl=$(cd "$src" && ls -d libsdl2-[0-9]*/ | head -1); sdl=$src/${sdl%/}
  img=$(cd "$src" && ls -d libsdl2-image-[0-9]*/ | head -1); img=$src/${img%/}
  mix=$(cd "$src" && ls -d libsdl2-mixer-[0-9]*/ | head -1); mix=$src/${mix%/}
  rm -rf "$prefix"
  mkdir -p "$cache/obj"
  # SDL_getenv answers in one shared buffer on Windows: the disk audio driver would lose its
  # file name to the next SDL_getenv and write to a file named after the delay.
  sed -i 's|^    const char \*fname = get_filename(iscapture, handle ? NULL : devname);$|    char fname[1024]; SDL_strlcpy(fname, get_filename(iscapture, handle ? NULL : devname), sizeof fname);|' \
    "$sdl/src/audio/disk/SDL_diskaudio.c"
  grep -q 'char fname\[1024\]' "$sdl/src/audio/disk/SDL_diskaudio.c" ||
    { echo "windows.sh: SDL's disk audio driver is not the one expected" >&2; exit 1; }
  cmake_install SDL2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  local off=() f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=(-DSDL2IMAGE_$f=OFF)
  done
  cmake_install SDL2_image "$img" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_PNG_SAVE=ON "${off[@]}"
  cmake_install SDL2_mixer "$mix" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
  cmake_install googletest /usr/src/googletest -DBUILD_GMOCK=OFF
  # The licences of what the game links in, for the zip.
  mkdir -p "$prefix/licences"
  # Debian's copyright files also name the stb and dr_libs decoders inside SDL2_image and
  # SDL2_mixer.
  local d
  for d in "$sdl:SDL2" "$img:SDL2_image" "$mix:SDL2_mixer"; do
    cp "${d%%:*}/LICENSE.txt" "$prefix/licences/${d##*:}.txt"
    cp "${d%%:*}/debian/copyright" "$prefix/licences/${d##*:}-debian-copyright.txt"
  done
  echo "$sdl_versions" >"$prefix/built"
  say "libraries built in $((SECONDS - t0)) s into $prefix"
}

if [ "$(cat "$prefix/built" 2>/dev/null)" != "$sdl_versions" ]; then
  build_libraries
fi

# --- stage layouts, assets and the native replay from the native build ------------------------
BUILD_DIR=$host "$root/scripts/setup.sh" stage_layout images sounds layoutc replay sevenarms

# --- the game, replay and the test program for Windows -----------------------------------------
# A configure that failed leaves a cache but no Makefile: configure again then.
if [ ! -f "$out/Makefile" ]; then
  cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DSEVENARMS_WINDOWS_PREFIX="$prefix" -DSEVENARMS_HOST_BUILD="$host" \
    -DSDL2_DIR="$root/tools/windows/cmake" -DSDL2_image_DIR="$root/tools/windows/cmake" \
    -DSDL2_mixer_DIR="$root/tools/windows/cmake" -DGTest_DIR="$prefix/lib/cmake/GTest" >/dev/null
fi
cmake --build "$out" -j"$jobs" --target sevenarms replay game_tests_unit game_tests_sdl

# --- the zip: the game, its assets, the licences of what it links in, a README for players -------
version=$(sed -n 's/^project(sevenarms VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=sevenarms-$version-windows-x86_64
stage=$out/zip/$name
rm -rf "$out/zip" "$out/$name.zip"
mkdir -p "$stage/licences"
x86_64-w64-mingw32-strip -o "$stage/sevenarms.exe" "$out/game/sevenarms.exe"
for asset in graphics icons map sound sevenarms-assets.txt; do cp -r "$out/game/$asset" "$stage/"; done
# Windows' own DLLs only: a static runtime and static SDL.
system_dlls='advapi32|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|psapi|setupapi|shell32|user32|version|winmm'
dlls=$(x86_64-w64-mingw32-objdump -p "$stage/sevenarms.exe" | sed -n 's/^\tDLL Name: //p' |
       tr '[:upper:]' '[:lower:]' | sed 's/\.dll$//' | grep -vxE "$system_dlls" || true)
if [ -n "$dlls" ]; then
  echo "windows.sh: sevenarms.exe needs DLLs that Windows lacks: $dlls" >&2
  exit 1
fi
cp "$prefix"/licences/* "$stage/licences/"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime-libstdc++.txt"
cp "$root/packaging/copyright" "$stage/licences/sevenarms.txt"
# Notepad before Windows 10 wants CRLF.
sed 's/$/\r/' "$root/tools/windows/README.txt" >"$stage/README.txt"
# CMake's libarchive flags UTF-8 names, which Info-ZIP's zip 3.0 does not: without the flag,
# Windows would unpack the picture whose name is not ASCII under another name.
(cd "$out/zip" && LC_ALL=C.UTF-8 cmake -E tar cf "$out/$name.zip" --format=zip "$name")
files=$(cd "$out/zip" && find "$name" -type f | wc -l)
say "built $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KiB, $files files)"

if [ "$mode" = test ]; then
  xvfb-run -a -s '-screen 0 1024x768x24' "$root/tools/windows/test.sh" "$out" "$host" "$out/$name.zip"
fi
