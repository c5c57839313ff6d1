#!/usr/bin/env bash
# Builds the project and runs every test; the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j"$(nproc)"
