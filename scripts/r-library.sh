#!/usr/bin/env bash
# Builds the R package quillon from this tree and installs it into the R
# library LIBRARY (made if missing): the user's (scripts/r-install.sh) or the
# build folder's, which the Debian package r-cran-quillon is made from.
#   bash scripts/r-library.sh LIBRARY
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
library="${1:?usage: r-library.sh LIBRARY}"
mkdir -p "$library"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$source_dir/scripts/r-package.sh" "$work/quillon" >/dev/null
MAKEFLAGS="${MAKEFLAGS:--j$(nproc)}" R CMD INSTALL --strip -l "$library" "$work/quillon"
