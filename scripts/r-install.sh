#!/usr/bin/env bash
# Builds the R package quillon from this tree and installs it into the
# user's R library (R_LIBS_USER, made if missing), first installing what is
# missing of the Debian packages it needs: bash scripts/r-install.sh
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
bash "$source_dir/scripts/install-deps.sh"
library="$(Rscript -e 'cat(path.expand(Sys.getenv("R_LIBS_USER")))')"
[ -n "$library" ] || { echo "r-install: R names no user library (R_LIBS_USER)" >&2; exit 1; }
bash "$source_dir/scripts/r-library.sh" "$library"
echo "r-install: quillon installed in $library; in R: library(quillon)"
