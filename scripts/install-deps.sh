#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the desktop program and its
# Debian package need, and only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-math-dev libnlopt-dev
  fonts-ipafont-gothic qt6-translations-l10n
  xvfb xauth poppler-utils
  clang libclang-rt-14-dev
  desktop-file-utils man-db dpkg-dev file
  pandoc
  python3 python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pandas python3-matplotlib
  python3-dask python3-distributed python3-pytest python3-setuptools python3-pip python3-venv
  # The R package: R, the R packages it builds and is tested with, and the tools
  # R CMD check --as-cran runs (qpdf, tidy).
  r-base-dev r-cran-cpp11 r-cran-generics r-cran-testthat r-cran-jsonlite r-cran-knitr r-cran-rmarkdown
  r-cran-ordinal r-cran-ggplot2 qpdf tidy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  # A normal user installs through sudo (asked for once); the build itself
  # never needs root, so its folders stay the user's.
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "install-deps: missing packages (${missing[*]}); install them as root, or install sudo" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "install-deps: installing ${missing[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
