#!/usr/bin/env bash
# Builds what is missing, then starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only the game and its generated assets; the test suite is built by scripts/test.sh.
"$root/scripts/setup.sh" sevenarms images sounds
exec "${BUILD_DIR:-$root/build}/game/sevenarms"
