# The Debian package of the two programs: `cpack -G DEB` in a build folder, or
# scripts/package.sh, which configures one for /usr. It holds what the install
# rules install (no tests, no benchmarks); its Depends come from the
# programs' shared libraries through dpkg-shlibdeps.
set(QUILLON_PACKAGE_MAINTAINER "Quillon maintainers <maintainers@quillon.invalid>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "signal-detection analysis: binormal ROC fits by maximum likelihood")
# A Debian package installs under /usr whatever prefix the build folder has;
# the manual pages are filled in with the prefix when they are installed.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# quillon_<version>_<architecture>.deb; CPack asks dpkg for the architecture.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLON_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' captions are Japanese and laid out in a font metric-compatible
# with the first design's; no shared library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
# CPack puts the summary above this, as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillon fits the binormal model of signal detection to the counts of a
yes/no experiment (or the criteria of a rating experiment) by maximum
likelihood, once with equal and once with unequal variances, and draws the
ROC in normal-deviate coordinates with the fitted lines.
.
The package holds the desktop program quillon, with its menu entry for
count files (text/csv), and the command-line program quillon-fit for
scripts and batch work, with JSON and CSV output, statistics and pictures.")

include(CPack)
