#!/usr/bin/env bash
# Fuzzes the movie and run file parsers (src/replay), replay's option parser and the settings,
# save and records files with libFuzzer for a given time (not part of CI). usage: fuzz.sh [SECONDS]
# Findings are written to build-fuzz/findings/; the corpus grows in build-fuzz/corpus/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang >/dev/null
fi
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

mkdir -p "$build/corpus/movie" "$build/corpus/options" "$build/findings"
cp -n "$root"/tests/movies/*.txt "$build/corpus/movie/" 2>/dev/null || true
printf -- '--frames\0120\0--band\0003\0--shot\0005:a.png' > "$build/corpus/options/seed1"
printf -- '--movie=m.txt\0--trace\0t.jsonl\0--trace-enemies\0--stats\0s.json' \
  > "$build/corpus/options/seed2"

status=0
mkdir -p "$build/corpus/settings" "$build/corpus/run"
cp "$root"/tests/settings/*.txt "$build/corpus/settings/"
mkdir -p "$build/corpus/save"
cp "$root"/tests/saves/*.txt "$build/corpus/save/"
mkdir -p "$build/corpus/records"
cp "$root"/tests/records/*.txt "$build/corpus/records/"
cp "$root"/fuzz/run_seeds/*.run "$build/corpus/run/"
for target in movie options settings save records run; do
  echo "fuzzing the $target parser for ${seconds}s"
  "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/findings/${target}-" "$build/corpus/$target" \
    2>"$build/${target}.log" || status=1
  grep -E "stat::number_of_executed_units|ERROR|SUMMARY" "$build/${target}.log" || true
done
exit $status
