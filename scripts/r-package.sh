#!/usr/bin/env bash
# Makes the R package quillon as a self-contained source package in DEST:
# r/ with the Qt-free core's sources (the entry room and the rooms it uses)
# under src/core and the example files under inst/extdata, so that
# R CMD build, R CMD INSTALL and R CMD check work on it without CMake.
#   bash scripts/r-package.sh DEST
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:?usage: r-package.sh DEST}"

# The rooms the entry room reaches, bottom up (docs/architecture.md).
rooms=(toolkit toolkit/canvas model minimiser/decomposition minimiser analysis/plot analysis/likelihood
       analysis/maximum analysis/statistics analysis/run analysis/rating analysis/study analysis/hierarchy countfile api)
# The core's defaults that write to the process's standard streams, which R's
# checks forbid; src/stream_free_defaults.cpp takes their place.
replaced=(toolkit/standard_error_message.cpp minimiser/minimiser_host.cpp)

# DEST is made anew; a folder that is not an earlier package is left alone.
if [ -e "$dest" ]; then
  if ! grep -qs '^Package: quillon$' "$dest/DESCRIPTION"; then
    echo "r-package: $dest exists and is not a quillon source package; give a new folder" >&2
    exit 1
  fi
  rm -rf "$dest"
fi
mkdir -p "$dest"
cp -R "$source_dir/r/." "$dest/"

version="$(sed -n 's/^project(quillon VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
[ -n "$version" ] || { echo "r-package: no version in CMakeLists.txt" >&2; exit 1; }
sed -i "s/^Version: .*/Version: $version/" "$dest/DESCRIPTION"

# The sources of a room's library, as its CMakeLists.txt lists them.
room_sources() {
  sed -n '/^add_library(/,/)/p' "$source_dir/$1/CMakeLists.txt" | grep -o '[A-Za-z0-9_./-]*\.cpp'
}

objects=()
for glue in "$dest"/src/*.cpp; do objects+=("$(basename "${glue%.cpp}").o"); done
for room in "${rooms[@]}"; do
  mkdir -p "$dest/src/core/$room"
  cp "$source_dir/$room"/*.h "$dest/src/core/$room/"
  for file in $(room_sources "$room"); do
    skip=false
    for r in "${replaced[@]}"; do [ "$room/$file" = "$r" ] && skip=true; done
    $skip && continue
    cp "$source_dir/$room/$file" "$dest/src/core/$room/"
    objects+=("core/$room/${file%.cpp}.o")
  done
done

mkdir -p "$dest/inst/extdata"
cp "$source_dir"/examples/*.csv "$dest/inst/extdata/"

# C++20. The program's build also forbids contracting a multiply and an add
# (-ffp-contract=off), which R's checks call non-portable; no instruction
# contracts the core's long double arithmetic (x87 has no fused multiply-add,
# other platforms' long double is done in software), so the package rounds
# every real as the program does without it.
{
  echo "# Made by scripts/r-package.sh: the glue and the core's sources."
  echo "CXX_STD = CXX20"
  echo "PKG_CPPFLAGS = -Icore"
  echo "PKG_CXXFLAGS = -pthread"
  echo "PKG_LIBS = -pthread"
  printf 'OBJECTS ='
  printf ' \\\n  %s' "${objects[@]}"
  echo
} >"$dest/src/Makevars"
echo "$dest"
