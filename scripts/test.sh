#!/usr/bin/env bash
# Builds what is missing, then runs the whole test suite; exits nonzero on any failure.
# Arguments go to ctest: `scripts/test.sh -L unit` runs the quick tier only (docs/testing.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)" "$@"
