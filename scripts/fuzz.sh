#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while,
# starting from its committed seeds in fuzz/corpus/<target>.
#   bash scripts/fuzz.sh [seconds per target, default 12] [build folder, default build-fuzz]
# CI runs the default (about a minute in all); for a real search give each
# target an hour or a night, e.g. bash scripts/fuzz.sh 3600.
# FUZZ_SEED fixes libFuzzer's random seed (default 1), so a short run tries the
# same inputs each time and CI does not turn red by luck; FUZZ_SEED=0 lets
# libFuzzer pick one for a real search.
# Inputs that crash or hang are written to <build folder>/artifacts; replay one
# with <build folder>/<target>_fuzzer <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-12}"
seed="${FUZZ_SEED:-1}"
build_dir="${2:-build-fuzz}"

CXX="${CXX:-clang++}" cmake -S fuzz -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# The analysis input is 1 byte for the shape and 2 per count of at most 6 rows.
analysis_input_bytes=49

status=0
mkdir -p "$build_dir/artifacts"
for target in count_file long_format comma_text str_to_int float_to_str analysis; do
  # New inputs go to the build folder's corpus; the committed seeds stay as they are.
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build_dir/artifacts/$target-")
  if [[ $target == analysis ]]; then options+=(-max_len="$analysis_input_bytes"); fi
  log="$build_dir/$target.log"
  if "$build_dir/${target}_fuzzer" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    outcome="nothing found"
  else
    outcome="FOUND A FAULT, see $log and $build_dir/artifacts"
    status=1
  fi
  runs=$(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  echo "$target: $runs runs in ${seconds} s, $outcome"
done
exit "$status"
