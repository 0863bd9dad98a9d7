#!/usr/bin/env bash
# Builds the Debian package of the game (build-package/package/sevenarms_<version>_<arch>.deb) and,
# when the validators are installed, checks the package and its desktop files with them. The
# package is built in its own folder without asserts: a player's game must not abort on a check
# meant for tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-package}
export BUILD_DIR=$build
export CMAKE_EXTRA_ARGS="${CMAKE_EXTRA_ARGS:-} -DSEVENARMS_ASSERTS=OFF"

# dpkg-shlibdeps computes the package's dependencies; CPack runs `file` to find the binaries.
missing=()
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

"$root/scripts/setup.sh" sevenarms images sounds package_docs
mkdir -p "$build/package"
(cd "$build/package" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls -t "$build"/package/sevenarms_*.deb | head -1)
echo "$deb"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/packaging/sevenarms.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root"/packaging/*.metainfo.xml >/dev/null
fi
if command -v lintian >/dev/null; then
  # Errors fail the script; warnings are shown.
  lintian --fail-on error "$deb"
fi
