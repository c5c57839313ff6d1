#!/usr/bin/env bash
# Many tables at once, measured (a benchmark, not a test):
#  1. 300 realistic count files: quillon-fit --fast --csv --jobs 2 against
#     fit_tables.R (one R process: glm probit and nlminb), run in pairs,
#     then the minimiser's way (--minimiser) once on the same files.
#  2. 100,000 tables of 1 to 6 rows in one long-format file through --fast
#     --by: tables per second and peak memory (/usr/bin/time -v).
# R is needed for part 1 only and is no dependency of the project:
#   apt-get install r-base-core
# Usage: bench/many_tables/run.sh [BUILD_DIR=build] [PAIRS=3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
fit=$(cd "$build" && pwd)/cli/quillon-fit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # wall seconds of a command, its output dropped
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

python3 "$here/make_tables.py" files "$work/files" 300 1
echo "300 count files (1-18 rows, 5-2000 trials per group, a third with zero cells)"
for pair in $(seq "$pairs"); do
    fast=$(seconds "$fit" --fast --csv --jobs 2 "$work"/files/*.csv)
    r=$(seconds Rscript "$here/fit_tables.R" "$work/files")
    echo "pair $pair: quillon-fit --fast --jobs 2 ${fast} s, R ${r} s, ratio $(echo "scale=3; $fast / $r" | bc)"
done
echo "--minimiser (--jobs 2): $(seconds "$fit" --minimiser --csv --jobs 2 "$work"/files/*.csv) s"

python3 "$here/make_tables.py" long "$work/long.csv" 100000 2
echo "100,000 tables of 1-6 rows in one long-format file ($(du -h "$work/long.csv" | cut -f1)):"
/usr/bin/time -v "$fit" --fast --csv --jobs 2 --by participant,condition "$work/long.csv" \
    > /dev/null 2> "$work/time.txt" || true
wall=$(grep 'Elapsed (wall clock)' "$work/time.txt" | awk '{print $NF}')
peak=$(grep 'Maximum resident set size' "$work/time.txt" | awk '{print $NF}')
echo "  wall $wall (m:ss), peak memory ${peak} KB"
awk -v w="$wall" 'BEGIN { n = split(w, p, ":"); s = p[n] + (n > 1 ? p[n-1] * 60 : 0) + (n > 2 ? p[n-2] * 3600 : 0);
                          printf "  %.0f tables per second\n", 100000 / s }'
