#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (page, script, wasm, data); --serve serves it,
# --test runs the browser test on it.
# SDL2, SDL2_image and SDL2_mixer come from Debian's source packages, compiled once with emcc into
# a cache folder (SEVENARMS_WEB_CACHE, default ~/.cache/sevenarms-web) that later runs reuse. The
# pictures, sounds and stage layouts are made by the native build's own tools in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WEB_BUILD_DIR:-$root/build-web}
cache=${SEVENARMS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sevenarms-web}
jobs=$(nproc)
mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;;
esac
# Debian's emscripten runs its JavaScript steps with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
say() { echo "web.sh: $*"; }
. "$root/scripts/debian.sh"

packages=(emscripten dpkg-dev python3)
[ "$mode" = test ] && packages+=(chromium)
install_missing "${packages[@]}"
# npm comes with some node packages (NodeSource's); Debian's own is a separate package.
if [ "$mode" = test ] && ! command -v npm >/dev/null; then install_missing npm; fi

# --- SDL for the web, once -------------------------------------------------------------------
sdl_versions="libsdl2 libsdl2-image libsdl2-mixer"
sdl_prefix=$cache/sdl
sdl_flags=(-O2 -fno-exceptions -w)

fetch_sources() { fetch_sdl_sources "$cache/src"; }

# compile_all OBJDIR FLAGS... -- SOURCES...: each source into OBJDIR, as many at a time as there are
# cores; what a stopped run compiled is kept.
compile_all() {
  local objdir=$1; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$objdir"
  printf '%s\n' "$@" | xargs -P"$jobs" -I{} sh -c \
    'o="$0/$(echo "$1" | tr / _).o"; [ -f "$o" ] && exit 0; f=$1; shift
     emcc -c "$f" -o "$o.tmp" "$@" && mv "$o.tmp" "$o"' \
    "$objdir" {} "${flags[@]}"
}

build_sdl() {
  fetch_sources
  local src=$cache/src obj=$cache/obj
  local sdl img mix
  sdl=$(cd "$src" && ls -d libsdl2-[0-9]*/ | head -1); sdl=$src/${sdl%/}
  img=$(cd "$src" && ls -d libsdl2-image-[0-9]*/ | head -1); img=$src/${img%/}
  mix=$(cd "$src" && ls -d libsdl2-mixer-[0-9]*/ | head -1); mix=$src/${mix%/}
  local t0=$SECONDS
  mkdir -p "$sdl_prefix/include/SDL2" "$sdl_prefix/lib"

  # SDL2: what its Emscripten configuration enables, no threads.
  local dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
              filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten
              joystick/virtual libm loadso/dlopen locale locale/emscripten misc misc/emscripten
              power power/emscripten render render/software render/opengles2 sensor sensor/dummy
              stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)
  local files=() d
  for d in "${dirs[@]}"; do files+=("$sdl/src/$d"/*.c); done
  say "compiling SDL2 (${#files[@]} files)"
  compile_all "$obj/sdl2" "${sdl_flags[@]}" -I"$sdl/include" -- "${files[@]}"
  rm -f "$sdl_prefix/lib/libSDL2.a"
  emar rcs "$sdl_prefix/lib/libSDL2.a" "$obj"/sdl2/*.o
  cp "$sdl"/include/*.h "$sdl_prefix/include/SDL2/"

  # SDL2_image: PNG through its own stb_image; every IMG_*.c, for the symbols IMG.c names.
  files=("$img"/IMG*.c)
  say "compiling SDL2_image (${#files[@]} files)"
  compile_all "$obj/image" "${sdl_flags[@]}" -I"$sdl_prefix/include/SDL2" -DLOAD_PNG -DUSE_STBIMAGE \
    -- "${files[@]}"
  rm -f "$sdl_prefix/lib/libSDL2_image.a"
  emar rcs "$sdl_prefix/lib/libSDL2_image.a" "$obj"/image/*.o
  cp "$img/SDL_image.h" "$sdl_prefix/include/SDL2/"

  # SDL2_mixer: WAV, Ogg through stb_vorbis and MP3 through dr_mp3, nothing else to link.
  files=("$mix"/src/*.c "$mix"/src/codecs/*.c)
  say "compiling SDL2_mixer (${#files[@]} files)"
  compile_all "$obj/mixer" "${sdl_flags[@]}" -I"$sdl_prefix/include/SDL2" -I"$mix/include" \
    -I"$mix/src" -I"$mix/src/codecs" -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_MP3_DRMP3 \
    -- "${files[@]}"
  rm -f "$sdl_prefix/lib/libSDL2_mixer.a"
  emar rcs "$sdl_prefix/lib/libSDL2_mixer.a" "$obj"/mixer/*.o
  cp "$mix/include/SDL_mixer.h" "$sdl_prefix/include/SDL2/"

  echo "$sdl_versions ${sdl_flags[*]}" >"$sdl_prefix/built"
  say "SDL libraries built in $((SECONDS - t0)) s into $sdl_prefix"
}

if [ "$(cat "$sdl_prefix/built" 2>/dev/null)" != "$sdl_versions ${sdl_flags[*]}" ]; then
  build_sdl
fi

# --- assets and stage layouts from the native tools -------------------------------------------
host=${BUILD_DIR:-$root/build}
BUILD_DIR=$host "$root/scripts/setup.sh" stage_layout images sounds

# --- the game ----------------------------------------------------------------------------------
if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S "$root/tools/web" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DSDL_PREFIX="$sdl_prefix" -DHOST_BUILD="$host" >/dev/null
fi
cmake --build "$out" -j"$jobs"

case $mode in
  serve)
    say "serving $out on http://127.0.0.1:${PORT:-8000}/ (Ctrl+C stops)"
    exec python3 -m http.server "${PORT:-8000}" --bind 127.0.0.1 --directory "$out"
    ;;
  test)
    browser=$root/tests/browser
    if [ ! -d "$browser/node_modules/puppeteer-core" ]; then
      say "installing puppeteer-core from npm into $browser/node_modules"
      # npm trusts the system's certificates too, as apt does (a proxy's own authority included).
      ca=()
      [ -f /etc/ssl/certs/ca-certificates.crt ] && ca=(--cafile=/etc/ssl/certs/ca-certificates.crt)
      (cd "$browser" && npm install --no-audit --no-fund --loglevel=error "${ca[@]}")
    fi
    exec node "$browser/play.js" "$out"
    ;;
esac
say "built $out; play it with scripts/web.sh --serve"
