#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the desktop program and its
# Debian package need, and only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-math-dev libnlopt-dev
  fonts-ipafont-gothic qt6-translations-l10n
  xvfb xauth poppler-utils
  clang libclang-rt-14-dev
  desktop-file-utils man-db dpkg-dev file
  pandoc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages (${missing[*]}); run as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
