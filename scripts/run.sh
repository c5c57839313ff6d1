#!/usr/bin/env bash
# Builds the two programs (not the tests: scripts/test.sh builds those) and
# starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh quillon quillon-fit
exec ./build/app/quillon "$@"
