#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Used by play.sh and test.sh; safe to run again: it takes seconds when nothing changed.
# Arguments, when given, are the build targets (the default builds everything, tests included).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libsdl2-ttf-dev libvorbis-dev libpng-dev zlib1g-dev libgtest-dev
          fonts-dejavu-core fonts-dejavu-extra xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Options given in CMAKE_EXTRA_ARGS reach an existing build folder too, not only a new one.
if [ ! -f "$build/CMakeCache.txt" ] || [ -n "${CMAKE_EXTRA_ARGS:-}" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-} >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j"$(nproc)" --target "$@"
else
  cmake --build "$build" -j"$(nproc)"
fi
