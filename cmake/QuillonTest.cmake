# add_quillon_test(<name> SOURCES <file>... LIBS <target>...
#                  [DEFINITIONS <definition>...] [DEPENDS <target>...]
#                  [DISCOVERY_TIMEOUT <seconds>] [PROPERTIES <property> <value>...])
# One GoogleTest program of the tests of one room, linked to the targets whose
# headers it includes; CTest finds its cases when it is built.
function(add_quillon_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "DISCOVERY_TIMEOUT" "SOURCES;LIBS;DEFINITIONS;DEPENDS;PROPERTIES")
  add_executable(${name} ${test_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${test_LIBS} GTest::gtest_main)
  if(test_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${test_DEFINITIONS})
  endif()
  if(test_DEPENDS)
    add_dependencies(${name} ${test_DEPENDS})
  endif()
  # CTest names a parameterised case by the name its suite gives it, never by
  # the printed value (which for a struct is its raw bytes, different in
  # every build). Listing the cases takes well under a second alone, but a
  # machine running many compilers at once can hold a program back for longer
  # than CMake's 5 s default, which would fail the build by chance.
  if(NOT test_DISCOVERY_TIMEOUT)
    set(test_DISCOVERY_TIMEOUT 60)
  endif()
  set(discovery NO_PRETTY_VALUES DISCOVERY_TIMEOUT ${test_DISCOVERY_TIMEOUT})
  if(test_PROPERTIES)
    list(APPEND discovery PROPERTIES ${test_PROPERTIES})
  endif()
  gtest_discover_tests(${name} ${discovery})
endfunction()
