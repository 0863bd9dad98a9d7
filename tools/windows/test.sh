#!/usr/bin/env bash
# test.sh OUT HOST ZIP: checks the Windows build in OUT and its ZIP under wine against the native
# build in HOST; run by scripts/windows.sh --test on an X display (xvfb-run). Every committed movie
# replays to the native trace; the game unpacked from the zip, played in a window with xdotool,
# writes the trace its movie replays to on both systems, and a game recorded on Linux replays the
# same with replay.exe; the test program runs without what needs POSIX processes. Exits non-zero
# on any difference or failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
host=$2
zip=$3
work=$out/test
rm -rf "$work"
mkdir -p "$work/tmp"
export WINEPREFIX=${WINEPREFIX:-$out/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
# Wine maps file names through the locale: a picture's name is not ASCII.
export LC_ALL=C.UTF-8
# Direct3D under wine runs on its software GL, six times slower than SDL's own software renderer.
export SEVENARMS_RENDERER=software
# Temporary folders of the tests (which Windows' shell cannot remove) stay inside this run's.
export TMPDIR=$work/tmp TMP=$work/tmp TEMP=$work/tmp
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
failed=0
say() { echo "windows test: $*"; }
fail() { say "FAIL: $*"; failed=1; }
# A Unix path as a Windows program is given it: wine's drive Z: is the root folder.
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
# A replay trace without its sounds, as the game's own --trace writes it.
nosound() { sed 's/,"snd":\[[^]]*\]//' "$1"; }

# One wine server for every run below, ended at the exit.
mkdir -p "$WINEPREFIX"
"$wineserver" -p 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "making the wine prefix $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
fi

# --- every committed movie: replay.exe's trace is the native replay's, byte for byte ----------
t0=$SECONDS
movies=("$root"/tests/movies/*.txt)
mkdir -p "$work/movies"
for m in "${movies[@]}"; do
  n=$(basename "$m" .txt)
  (cd "$out/game" && "$wine" replay.exe --movie "$(winpath "$m")" \
     --trace "$(winpath "$work/movies/$n.windows")" --trace-enemies >"$work/movies/$n.log" 2>&1 ||
     echo "exit $?" >>"$work/movies/$n.log") &
  (cd "$host/game" && ./replay --movie "$m" --trace "$work/movies/$n.linux" --trace-enemies \
     >/dev/null 2>&1) &
done
wait
for m in "${movies[@]}"; do
  n=$(basename "$m" .txt)
  if [ ! -s "$work/movies/$n.linux" ]; then
    fail "native replay of $n wrote no trace"
  elif ! cmp -s "$work/movies/$n.linux" "$work/movies/$n.windows"; then
    fail "$n: replay.exe's trace differs from the native one (see $work/movies/$n.log)"
  fi
done
say "${#movies[@]} movies replayed on both, $((SECONDS - t0)) s"

# --- the game in a window, recorded on one system and replayed on both --------------------------
# Full screen and back (the settings file is written twice), skip the introduction, start, NO to
# the tutorial, walk right, throw, and Escape ends the game.
player_keys() {
  xdotool key F11; sleep 0.7; xdotool key F11; sleep 0.7
  xdotool key z; sleep 0.5; xdotool key x; sleep 0.5; xdotool key Down; sleep 0.3
  xdotool key z; sleep 1; xdotool keydown Right; sleep 2; xdotool keyup Right; sleep 0.3
  xdotool key x; sleep 1; xdotool key Escape
}
# play_window NAME PROGRAM...: runs the game in a window with the player's keys, recording
# $work/NAME.txt and tracing $work/NAME.jsonl, paths given as PROGRAM takes them.
play_window() {
  local name=$1 movie trace pid w; shift
  if [ "$1" = "$wine" ]; then
    movie=$(winpath "$work/$name.txt"); trace=$(winpath "$work/$name.jsonl")
  else
    movie=$work/$name.txt; trace=$work/$name.jsonl
  fi
  SDL_AUDIODRIVER=dummy "$@" --record "$movie" --trace "$trace" >"$work/$name.log" 2>&1 &
  pid=$!
  if ! w=$(timeout 60 xdotool search --sync --name '^Seven Arms$' | head -1) || [ -z "$w" ]; then
    kill "$pid" 2>/dev/null || true
    fail "$name: no game window"
    return 0
  fi
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 1
  player_keys
  if ! timeout 30 tail --pid="$pid" -f /dev/null; then
    kill "$pid" 2>/dev/null || true
    fail "$name: Escape did not end the game"
  fi
  wait "$pid" || fail "$name: the game exited with $?"
}
# check_played NAME: the window's trace went through title and game; the movie ends with Escape;
# the native replay and replay.exe replay the movie to the window's trace and to each other's.
check_played() {
  local name=$1 t=$work/$1.jsonl
  [ -s "$t" ] || { fail "$name: no trace"; return 0; }
  head -1 "$t" | grep -q '"scene":"title"' || fail "$name: the trace does not start at the title"
  tail -1 "$t" | grep -q '"scene":"game","band":1,' || fail "$name: the keys did not reach band 1"
  local px thrown
  px=$(tail -1 "$t" | sed -n 's/.*"px":\([0-9]*\).*/\1/p')
  [ "${px:-0}" -gt 170 ] || fail "$name: he did not walk right (px ${px:-none})"
  thrown=$(grep -c '"thrown":[1-9]' "$t" || true)
  [ "$thrown" -gt 0 ] || fail "$name: no weapon was thrown"
  [ "$(tail -1 "$work/$name.txt")" = "0000 esc" ] || fail "$name: the movie does not end with Escape"
  (cd "$host/game" && ./replay --movie "$work/$name.txt" --trace "$work/$name.linux" >/dev/null 2>&1) ||
    fail "$name: the native replay failed"
  (cd "$out/game" && "$wine" replay.exe --movie "$(winpath "$work/$name.txt")" \
     --trace "$(winpath "$work/$name.windows")" >/dev/null 2>&1) || fail "$name: replay.exe failed"
  cmp -s "$work/$name.linux" "$work/$name.windows" ||
    fail "$name: replay.exe and the native replay differ"
  cmp -s <(nosound "$work/$name.linux") "$t" || fail "$name: the replay differs from the window's trace"
}
t0=$SECONDS
appdata=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
rm -rf "$appdata/sevenarms"
# The game as players get it: unpacked, started from another folder.
mkdir -p "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
game=$(ls "$work"/unpacked/*/sevenarms.exe)
play_window played-on-windows "$wine" "$game"
check_played played-on-windows
# The settings file in %APPDATA%\sevenarms, replaced by the second F11.
grep -qx 'fullscreen = 0' "$appdata/sevenarms/settings" 2>/dev/null ||
  fail "no settings file saying windowed in the wine user's AppData\\Roaming\\sevenarms"
play_window played-on-linux env -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$work/config" \
  "$host/game/sevenarms"
check_played played-on-linux
say "a game recorded on each system replayed on both, $((SECONDS - t0)) s"

# --- the test programs, without what needs POSIX processes or signals ---------------------------
# The unit and sdl tiers; beside the files cross.cmake leaves out, these tests check Linux's own
# folders, absolute paths and FIFOs (docs/windows.md).
skip=ToolOptions.PathsAreTakenFromTheStartingFolder
skip+=:WindowSettingsTest.TheFileLivesInTheXdgConfigFolder
skip+=:ControllerMappings.ConfigFolderOverridesDataFolderAndTheEnvironmentOverridesBoth
skip+=:ControllerMappings.MissingFilesAreQuietAndAFifoIsNotWaitedFor
skip+=:ConfigFolder.FollowsXdgThenHome
for tier in unit sdl; do
  t0=$SECONDS
  log=$work/game_tests_$tier.log
  if (cd "$out/game" && "$wine" "../tests/game_tests_$tier.exe" --gtest_filter="-$skip" \
        >"$log" 2>&1); then
    say "game_tests_$tier: $(grep -a '^\[  PASSED  \]' "$log" | tr -d '\r'), $((SECONDS - t0)) s"
  else
    grep -a '^\[  FAILED  \]' "$log" | tr -d '\r' >&2 || true
    fail "game_tests_$tier failed (see $log)"
  fi
done

if [ $failed = 0 ]; then say "all passed"; else say "FAILED"; fi
exit $failed
