# The R package quillon, installed by R CMD INSTALL into the build folder's
# r-library/ (scripts/r-library.sh) and from there by the install rules'
# "r" component, the Debian package r-cran-quillon, into R's site library.
find_program(QUILLON_R_EXECUTABLE R REQUIRED)
set(QUILLON_R_LIBRARY ${PROJECT_BINARY_DIR}/r-library)
# Where Debian's R packages go (R's .Library.site), under the prefix.
set(QUILLON_R_INSTALL_DIR lib/R/site-library CACHE STRING
    "Where the R package is installed, relative to the prefix")

# What the source package is made of: r/, the core's rooms and the scripts
# (globbed wider than r-package.sh copies: a change there only rebuilds it).
file(GLOB_RECURSE QUILLON_R_PACKAGE_INPUTS CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/r/*
     ${PROJECT_SOURCE_DIR}/toolkit/*.cpp ${PROJECT_SOURCE_DIR}/toolkit/*.h
     ${PROJECT_SOURCE_DIR}/model/*.cpp ${PROJECT_SOURCE_DIR}/model/*.h
     ${PROJECT_SOURCE_DIR}/minimiser/*.cpp ${PROJECT_SOURCE_DIR}/minimiser/*.h
     ${PROJECT_SOURCE_DIR}/analysis/*.cpp ${PROJECT_SOURCE_DIR}/analysis/*.h
     ${PROJECT_SOURCE_DIR}/countfile/*.cpp ${PROJECT_SOURCE_DIR}/countfile/*.h
     ${PROJECT_SOURCE_DIR}/api/*.cpp ${PROJECT_SOURCE_DIR}/api/*.h
     ${PROJECT_SOURCE_DIR}/examples/*.csv)
list(APPEND QUILLON_R_PACKAGE_INPUTS
     ${PROJECT_SOURCE_DIR}/scripts/r-package.sh ${PROJECT_SOURCE_DIR}/scripts/r-library.sh
     ${PROJECT_SOURCE_DIR}/CMakeLists.txt)

add_custom_command(
  OUTPUT ${QUILLON_R_LIBRARY}/quillon/DESCRIPTION
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/r-library.sh ${QUILLON_R_LIBRARY}
  DEPENDS ${QUILLON_R_PACKAGE_INPUTS}
  COMMENT "Installing the R package quillon into ${QUILLON_R_LIBRARY}"
  VERBATIM)
add_custom_target(quillon_r_library ALL DEPENDS ${QUILLON_R_LIBRARY}/quillon/DESCRIPTION)

install(DIRECTORY ${QUILLON_R_LIBRARY}/quillon DESTINATION ${QUILLON_R_INSTALL_DIR} COMPONENT r)

# The R it is built with, the least the Debian package accepts.
execute_process(COMMAND ${QUILLON_R_EXECUTABLE} -s -e "cat(R.version$major, R.version$minor, sep = '.')"
                OUTPUT_VARIABLE QUILLON_R_VERSION RESULT_VARIABLE r_status)
if(NOT r_status EQUAL 0 OR QUILLON_R_VERSION STREQUAL "")
  message(FATAL_ERROR "${QUILLON_R_EXECUTABLE} gives no version")
endif()
set(QUILLON_R_VERSION ${QUILLON_R_VERSION} CACHE INTERNAL "The R the package is built with")
