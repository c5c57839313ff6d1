#!/usr/bin/env bash
# Makes the R package's source package in FOLDER (default build/r), builds
# its tarball (with the vignette) and runs R CMD check --as-cran on it, tests
# included. Fails on any error or warning, and on any note but the one every
# new submission gets ("CRAN incoming feasibility").
#   bash scripts/r-check.sh [FOLDER]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$source_dir/build/r}"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"

bash "$source_dir/scripts/r-package.sh" "$folder/quillon" >/dev/null
cd "$folder"
rm -rf quillon_*.tar.gz quillon.Rcheck
export MAKEFLAGS="${MAKEFLAGS:--j4}"
# Without a network neither CRAN's index nor the time can be looked up; what
# those checks would say has nothing to do with the package.
export _R_CHECK_CRAN_INCOMING_REMOTE_=false
export _R_CHECK_SYSTEM_CLOCK_=false
# R's own C++20 flags less -g: its debug information would make the installed
# library 20 MB, which the size check notes.
flags="$(R CMD config CXX20FLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
echo "CXX20FLAGS = $flags" >"$folder/Makevars-no-debug"
export R_MAKEVARS_USER="$folder/Makevars-no-debug"
R CMD build quillon >build.log 2>&1 || { cat build.log; exit 1; }
tarball="$(ls quillon_*.tar.gz)"
status=0
R CMD check --as-cran --no-manual "$tarball" >check.log 2>&1 || status=$?
log=quillon.Rcheck/00check.log
if [ "$status" -ne 0 ] || [ ! -s "$log" ]; then
  cat check.log
  [ -d quillon.Rcheck/tests ] && cat quillon.Rcheck/tests/*.Rout.fail 2>/dev/null
  exit 1
fi
# Every check that ended in something but OK, less the new submission's note.
findings="$(grep -E '^\* .*(NOTE|WARNING|ERROR)$' "$log" | grep -v 'checking CRAN incoming feasibility' || true)"
if [ -n "$findings" ]; then
  echo "r-check: R CMD check found:" >&2
  echo "$findings" >&2
  cat "$log"
  exit 1
fi
grep '^Status:' "$log"
