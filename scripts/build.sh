#!/usr/bin/env bash
# Installs what is missing, then configures and builds with the default preset:
# everything, or only the targets named (bash scripts/build.sh quillon).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -e build ] && [ ! -w build ]; then
  echo "build: the folder build/ belongs to $(stat -c %U build), not to you; remove it (or chown it) and run again" >&2
  exit 1
fi
cmake --preset default >/dev/null
if (($#)); then
  cmake --build --preset default --target "$@"
else
  cmake --build --preset default
fi
