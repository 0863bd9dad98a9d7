#!/usr/bin/env bash
# Long play and hostile input, for CI: the soak runner's random play over every band, Continue
# cycles in one process with a flat peak memory, the game started with its settings file
# replaced by a FIFO, a folder and a full disk, then each fuzz target for a fixed time.
# usage: scripts/longplay.sh [FUZZ SECONDS per target, default 60]. Exits nonzero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
fuzz_seconds=${1:-60}
status=0
work=$(mktemp -d "${TMPDIR:-/tmp}/sevenarms-longplay-XXXXXX")
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/setup.sh" soak walkbot sevenarms replay images sounds >/dev/null
cd "$build/game"

echo "== soak: random play, mashing and long holds, every band"
./soak --bands t,0-5 --kinds 0,3,7 --frames 20000 || status=1

echo "== Continue cycles in one process: the peak after 20 and after 200 must match"
./soak --one --band 3 --cycles 200 --report-every 20 >"$work/cycles.txt" || status=1
cat "$work/cycles.txt"
awk '/^cycles 20 /{a=$4} /^cycles 200 /{b=$4}
     END{ if (a == "" || b == "" || b - a > 8) { print "peak grew: " a " -> " b " KiB"; exit 1 }
          print "peak flat: " a " -> " b " KiB" }' "$work/cycles.txt" || status=1

# The same through the SDL backend (pictures and sounds really loaded), with replay: band 3,
# walk into the first pit, wait out the game over, Continue; 610 frames a cycle, a peak every 10.
# The peaks come from one process, so the movie's own size (it grows with the cycles) weighs the
# same in all. The game shares its process with the mixer's thread, which keeps real time beside
# the unpaced frames, and the sound decoder's, so where the allocator puts things varies from run
# to run: one-off steps of 128 KiB to 2 MiB have been seen, at any point of the run. A leak
# grows the peak again and again instead, so the peak may rise between at most three reports, by
# 4 MiB in all. Transparent huge pages are off for this run: on them one page more of heap can
# take 2 MiB, and the kernel's background merging of small pages adds steps as late as it likes.
echo "== Continue cycles through SDL: the peak may step, but not keep growing"
for _ in $(seq 1 100); do
  printf '0004*150\n0000*380\n'
  for _ in $(seq 1 40); do printf '0010\n0000\n'; done
done >"$work/cycles-sdl.txt"
python3 -c 'import ctypes, os, sys
ctypes.CDLL(None).prctl(41, 1, 0, 0, 0)  # PR_SET_THP_DISABLE, kept across exec
os.execv(sys.argv[1], sys.argv[1:])' ./replay --band 3 --movie "$work/cycles-sdl.txt" \
  --peak-every 6100 >"$work/cycles-sdl.out" || status=1
cat "$work/cycles-sdl.out"
awk '/^frame [0-9]+ peak /{ if (n == 0) a = $4; else if ($4 > last) rises++; last = $4; n++ }
     END{ if (n < 10) { print "SDL peak: " n + 0 " reports of 10"; exit 1 }
          verdict = (rises > 3 || last - a > 4096) ? "grew" : "flat"
          print "SDL peak " verdict ": " a " -> " last " KiB, rising between " rises + 0 " of " n - 1 " reports"
          exit verdict == "grew" }' "$work/cycles-sdl.out" || status=1

echo "== the settings file as a FIFO, a folder and a full disk"
# The game must start and run its frames: it answers SIGTERM by quitting, which a game stuck
# opening its settings never does; and nothing may hold the FIFO open.
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
for kind in fifo folder full; do
  config="$work/config-$kind"
  mkdir -p "$config/sevenarms"
  case $kind in
    fifo) mkfifo "$config/sevenarms/settings" ;;
    folder) mkdir "$config/sevenarms/settings" ;;
    full) ln -s /dev/full "$config/sevenarms/settings" ;;
  esac
  DISPLAY=$display XDG_CONFIG_HOME="$config" SDL_AUDIODRIVER=dummy ./sevenarms \
    >"$work/game-$kind.log" 2>&1 &
  game_pid=$!
  sleep 5
  if [ "$kind" = fifo ] && python3 -c \
      "import os,sys; os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)" \
      "$config/sevenarms/settings" 2>/dev/null; then
    echo "settings as a $kind: the game holds the FIFO open"
    status=1
  fi
  kill -TERM "$game_pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "settings as a $kind: the game did not quit (stuck at start?)"
    kill -9 "$game_pid" 2>/dev/null || true
    status=1
  else
    echo "settings as a $kind: started and quit"
  fi
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true

echo "== fuzz targets, ${fuzz_seconds}s each"
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang >/dev/null
fi
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root/fuzz" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz_build" -j"$(nproc)" >/dev/null
mkdir -p "$work/corpus/movie" "$work/corpus/options"
cp "$root"/tests/movies/*.txt "$work/corpus/movie/"
printf -- '--frames\0120\0--band\0003\0--shot\0005:a.png' >"$work/corpus/options/seed1"
printf -- '--weapon\0007\0--level\00063\0--movie=m.txt' >"$work/corpus/options/seed2"
mkdir -p "$work/corpus/settings" "$work/corpus/run"
cp "$root"/tests/settings/*.txt "$work/corpus/settings/"
mkdir -p "$work/corpus/save"
cp "$root"/tests/saves/*.txt "$work/corpus/save/"
mkdir -p "$work/corpus/records"
cp "$root"/tests/records/*.txt "$work/corpus/records/"
cp "$root"/fuzz/run_seeds/*.run "$work/corpus/run/"
for target in movie options settings save records run; do
  [ -x "$fuzz_build/${target}_fuzz" ] || continue
  echo "fuzzing the $target parser"
  if ! "$fuzz_build/${target}_fuzz" -max_total_time="$fuzz_seconds" -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$work/${target}-" "$work/corpus/$target" \
      2>"$work/${target}.log"; then
    status=1
    grep -E "ERROR|SUMMARY|==[0-9]+==" "$work/${target}.log" | head -20 || true
    for f in "$work/${target}"-*; do [ -f "$f" ] && { echo "finding: $f"; od -c "$f" | head -5; }; done
  fi
  grep -E "stat::number_of_executed_units" "$work/${target}.log" || true
done
exit $status
