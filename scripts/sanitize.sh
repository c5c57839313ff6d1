#!/usr/bin/env bash
# Builds every Qt-free test with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them. Any report ends the test that made it, so the script fails.
#   bash scripts/sanitize.sh [build-folder]     (default: build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-sanitize}"

# -O1 and line tables only (-g1) keep the build and the run short while
# leaving the stack traces readable.
sanitize_flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS_SANITIZE="$sanitize_flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
  -DQUILLON_BUILD_GUI=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_BUILD_TESTS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j"$(nproc)" --timeout 600
