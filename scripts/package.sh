#!/usr/bin/env bash
# Builds the Debian packages, installed under /usr: the two programs,
# build-package/quillon_<version>_<architecture>.deb, the Python package,
# build-package/python3-quillon_<version>_<architecture>.deb, and the R
# package, build-package/r-cran-quillon_<version>_<architecture>.deb.
# Install them with
#   apt install ./build-package/quillon_*.deb ./build-package/python3-quillon_*.deb \
#     ./build-package/r-cran-quillon_*.deb
# which pulls in the shared libraries, Python modules and R packages their
# Depends name.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
(cd build-package && cpack -G DEB)
