#!/usr/bin/env bash
# Builds the project and runs every test, with the output of any that fails;
# the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset default --output-on-failure -j"$(nproc)"
