#!/usr/bin/env bash
# Writes the R package's reference values (r/tests/testthat/reference/) from
# quillon-fit, so the package's tests compare its numbers with the command
# line's without running it: bash scripts/r-reference.sh [BUILD_FOLDER [OUT]]
# (OUT: another folder, to compare with the package's).
set -euo pipefail
cd "$(dirname "$0")/.."
fit="${1:-build}/cli/quillon-fit"
out="${2:-r/tests/testthat/reference}"
mkdir -p "$out"
ex=examples

"$fit" --json --fast --model both "$ex/eighteen-conditions.csv" >"$out/eighteen-conditions.jsonl"
"$fit" --json --fast --model both "$ex/rating-five-categories.csv" >"$out/rating-five-categories.jsonl"
"$fit" --json --minimiser --seed 11 --model both "$ex/rating-five-categories.csv" >"$out/rating-five-categories-seed-11.jsonl"
"$fit" --csv --fast --by participant,condition "$ex/study.csv" >"$out/study-groups.csv"
"$fit" --json --fast --by participant --compare condition --summary "$ex/study.csv" >"$out/study-compare.jsonl"
"$fit" --csv --by participant --hierarchical condition --quadrature 1 "$ex/study.csv" >"$out/study-hierarchical.csv"
