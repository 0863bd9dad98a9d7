#!/usr/bin/env bash
# Fails when the game players run carries tool code: an allocator of ours (operator new/delete
# defined in the binary) or a library built from tools/ on its link line.
# Usage: scripts/check-shipped-game.sh GAME_BINARY BUILD_DIR
set -euo pipefail
game=$1 build=$2
defined=$(nm -C --defined-only "$game" | grep -E ' operator (new|delete)' || true)
if [ -n "$defined" ]; then
  echo "the game defines its own allocator (tool code):"; echo "$defined"; exit 1
fi
link="$build/src/CMakeFiles/sevenarms.dir/link.txt"
[ -f "$link" ] || { echo "no link line at $link (a Makefile build is checked)"; exit 1; }
tools=$(tr ' ' '\n' < "$link" | grep -E '(^|/)tools/' || true)
if [ -n "$tools" ]; then
  echo "the game links libraries from tools/:"; echo "$tools"; exit 1
fi
echo "the game links no tool code"
