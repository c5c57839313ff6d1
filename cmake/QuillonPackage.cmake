# The Debian packages: quillon, the two programs, python3-quillon, the
# Python package over the same core (the install rules' "python" component),
# and r-cran-quillon, the R package (the "r" component).
# `cpack -G DEB` in a build folder, or scripts/package.sh, which configures
# one for /usr. They hold what the install rules install (no tests, no
# benchmarks); their Depends come from the shared libraries through
# dpkg-shlibdeps, for Python from the modules the package imports and for R
# from the R API it is built for and the R packages it imports.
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

# One package per component: the programs (everything without a component
# of its own) and the Python package; <name>_<version>_<architecture>.deb,
# CPack asking dpkg for the architecture.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME quillon)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-quillon)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The module is built for the Python of the build (Debian 12's 3.11).
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${QUILLON_PYTHON_VERSION}), python3 (<< ${QUILLON_PYTHON_NEXT_VERSION}), python3-numpy, python3-pandas")
set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-matplotlib")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "The Python package quillon calls the core of the quillon programs, so its
numbers are quillon-fit's: one table (quillon.fit), the tables of a
long-format pandas DataFrame in C++ threads (quillon.fit_groups), a study's
participants compared by joint fits (quillon.compare), and the same over the
partitions of a dask.dataframe (quillon.dask).")
if(QUILLON_BUILD_R)
  set(CPACK_DEBIAN_R_PACKAGE_NAME r-cran-quillon)
  set(CPACK_DEBIAN_R_PACKAGE_SECTION gnu-r)
  # Debian's R packages name the R API they are built for, as r-base-core
  # provides it (r-api-4.0 for every R 4), beside the R they are built with.
  execute_process(COMMAND dpkg-query -W -f=\${Provides} r-base-core
                  OUTPUT_VARIABLE r_base_provides RESULT_VARIABLE dpkg_status)
  string(REGEX MATCH "r-api-[0-9.]+" QUILLON_R_API "${r_base_provides}")
  if(NOT dpkg_status EQUAL 0 OR QUILLON_R_API STREQUAL "")
    message(FATAL_ERROR "r-base-core is not installed or provides no r-api-*: ${r_base_provides}")
  endif()
  set(CPACK_DEBIAN_R_PACKAGE_DEPENDS "r-base-core (>= ${QUILLON_R_VERSION}), ${QUILLON_R_API}, r-cran-generics")
  set(CPACK_DEBIAN_R_PACKAGE_SUGGESTS "r-cran-ggplot2, r-cran-jsonlite, r-cran-ordinal")
  set(CPACK_COMPONENT_R_DESCRIPTION "The R package quillon calls the core of the quillon programs, so its
numbers are quillon-fit's: one table (qfit), the tables of a long-format
data frame in C++ threads (qfit_groups) and a study's participants compared
by joint fits (qcompare), with the methods of a fitted model in R.")
endif()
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
