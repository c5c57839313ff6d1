#!/usr/bin/env bash
# Many tables at once, measured (a benchmark, not a test):
#  1. 300 realistic count files (make_tables.py, or the files of TABLES):
#     quillon-fit --fast --csv (every statistic of both models) with
#     --jobs 2 and --jobs 1 against fit_tables.R (one R process: glm probit
#     and nlminb, the fits alone), run in turn PAIRS times so that a busy
#     machine weighs on both alike; each ratio is of one round's own runs.
#     Then once against fit_tables_profiles.R (the fits and the profile
#     intervals of mu_s and sigma_s), and the minimiser's way (--minimiser).
#  2. Where the build has it, quillon-bench-table-costs on the same files:
#     each table's time split into the way to the maximum, the account,
#     the standard errors and tests, and the profile intervals.
#  3. 100,000 tables of 1 to 6 rows in one long-format file through --fast
#     --by: tables per second and peak memory (/usr/bin/time -v).
# R is needed for part 1 only and is no dependency of the project:
#   apt-get install r-base-core
# Usage: bench/many_tables/run.sh [BUILD_DIR=build] [PAIRS=3] [TABLES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
pairs=${2:-3}
fit=$build/cli/quillon-fit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # wall seconds of a command, its output dropped
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

ratio() { echo "scale=3; $1 / $2" | bc; }

if [ -n "${3:-}" ]; then
    tables=$(cd "$3" && pwd)
    echo "$(ls "$tables"/*.csv | wc -l) count files of $tables"
else
    tables=$work/files
    python3 "$here/make_tables.py" files "$tables" 300 1
    echo "300 count files (1-18 rows, 5-2000 trials per group, a third with zero cells)"
fi
for pair in $(seq "$pairs"); do
    two=$(seconds "$fit" --fast --csv --jobs 2 "$tables"/*.csv)
    r=$(seconds Rscript "$here/fit_tables.R" "$tables")
    one=$(seconds "$fit" --fast --csv --jobs 1 "$tables"/*.csv)
    echo "round $pair: R (fits only) ${r} s; quillon-fit --jobs 2 ${two} s, ratio $(ratio "$two" "$r");" \
         "--jobs 1 ${one} s, ratio $(ratio "$one" "$r")"
done
two=$(seconds "$fit" --fast --csv --jobs 2 "$tables"/*.csv)
r=$(seconds Rscript "$here/fit_tables_profiles.R" "$tables")
one=$(seconds "$fit" --fast --csv --jobs 1 "$tables"/*.csv)
echo "R with the profile intervals of mu_s and sigma_s ${r} s; quillon-fit --jobs 2 ${two} s, ratio" \
     "$(ratio "$two" "$r"); --jobs 1 ${one} s, ratio $(ratio "$one" "$r")"
echo "--minimiser (--jobs 2): $(seconds "$fit" --minimiser --csv --jobs 2 "$tables"/*.csv) s"

costs=$build/bench/statistics/quillon-bench-table-costs
if [ -x "$costs" ]; then
    echo "Each table's time by stage (one thread):"
    "$costs" --benchmark_min_time=1 "$tables" 2>&1 | grep per_table
fi

python3 "$here/make_tables.py" long "$work/long.csv" 100000 2
echo "100,000 tables of 1-6 rows in one long-format file ($(du -h "$work/long.csv" | cut -f1)):"
/usr/bin/time -v "$fit" --fast --csv --jobs 2 --by participant,condition "$work/long.csv" \
    > /dev/null 2> "$work/time.txt" || true
wall=$(grep 'Elapsed (wall clock)' "$work/time.txt" | awk '{print $NF}')
peak=$(grep 'Maximum resident set size' "$work/time.txt" | awk '{print $NF}')
echo "  wall $wall (m:ss), peak memory ${peak} KB"
awk -v w="$wall" 'BEGIN { n = split(w, p, ":"); s = p[n] + (n > 1 ? p[n-1] * 60 : 0) + (n > 2 ? p[n-2] * 3600 : 0);
                          printf "  %.0f tables per second\n", 100000 / s }'
