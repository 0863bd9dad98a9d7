#!/usr/bin/env bash
# Builds what is missing, then starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "${BUILD_DIR:-$root/build}/game/sevenarms"
