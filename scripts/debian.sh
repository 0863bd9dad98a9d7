# debian.sh -- what the build scripts ask of Debian: missing packages installed, and SDL's
# source packages fetched into a folder (adding a deb-src entry for bookworm when apt has none).
# Sourced by web.sh and windows.sh after they set `say`.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# install_missing PACKAGE...: installs those not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# fetch_sdl_sources FOLDER: libsdl2, libsdl2-image and libsdl2-mixer unpacked there, once.
fetch_sdl_sources() {
  local src=$1
  mkdir -p "$src"
  if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    say "adding Debian's source packages (deb-src bookworm) to apt"
    $sudo tee /etc/apt/sources.list.d/sevenarms-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update -qq
  fi
  (cd "$src" && for p in libsdl2 libsdl2-image libsdl2-mixer; do
     ls -d "$p"-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq "$p" >/dev/null 2>&1 ||
       { say "apt-get source $p failed" >&2; exit 1; }
   done)
}
