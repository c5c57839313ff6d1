#!/usr/bin/env bash
# Builds every Qt-free test with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them. Any report ends the test that made it, so the script fails.
#   bash scripts/sanitize.sh [build-folder]     (default: build-sanitize)
# The flags and the sanitizers' options are the "sanitize" presets' in
# CMakePresets.json: -O1 and line tables only (-g1) keep the build and the run
# short while leaving the stack traces readable.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-sanitize}"

cmake --preset sanitize -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
ctest --preset sanitize --test-dir "$build_dir" -j"$(nproc)"
