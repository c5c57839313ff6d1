#!/usr/bin/env bash
# Builds the Debian package of the two programs, installed under /usr:
# build-package/quillon_<version>_<architecture>.deb. Install it with
#   apt install ./build-package/quillon_*.deb
# which pulls in the shared libraries its Depends name.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
(cd build-package && cpack -G DEB)
