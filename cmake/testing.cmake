# Without the tests (VORLEX_TESTS off) nothing here is needed, GoogleTest neither.
if(NOT VORLEX_TESTS)
  return()
endif()
include(GoogleTest)
find_package(GTest REQUIRED)

# What the tests of one ctest run make goes into this folder, emptied when the
# run starts and removed when it ends (tests/support/test_run_folder.h). It is
# short, whatever the build's path, since the sockets of the tests' programs
# live in it; one folder a build, so the builds' runs never meet.
string(MD5 vorlex_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${vorlex_build_hash}" 0 8 vorlex_build_hash)
set(VORLEX_TEST_ROOT /tmp/vorlex-tests-${vorlex_build_hash})

# vorlex_test_run_properties(TEST...): a test that is not a GoogleTest program
# of vorlex_test's keeps its files in the run's folder too.
function(vorlex_test_run_properties)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "VORLEX_TEST_ROOT=${VORLEX_TEST_ROOT}"
    FIXTURES_REQUIRED vorlex_test_root)
endfunction()

# How the test programs' own sources are compiled, beside the build's flags.
# What the tests measure is the system's code, built as the build says; the
# tests' own code needs none of that, and sources heavy with GoogleTest's
# templates compile much faster without it: optimised only as far as
# debugging likes (-Og) in an optimised build, not at all in the sanitizer
# build (its test runs spend their time in the system's code, which keeps the
# build's -O1), and with line tables and functions for debug information
# (VORLEX_TEST_DEBUG_INFO; a failing test's stack still names file and line).
# All are compiled for threads (-pthread), as those that use a library asking
# for it are, so that one precompiled header serves them all.
set(VORLEX_TEST_DEBUG_INFO -g1 CACHE STRING "Debug information of the test programs' own sources (-g for all of it)")
function(vorlex_test_compile_options target)
  target_compile_options(${target} PRIVATE -pthread ${VORLEX_TEST_DEBUG_INFO}
    $<IF:$<BOOL:${VORLEX_SANITIZE}>,-O0,$<$<CONFIG:Release,RelWithDebInfo>:-Og>>)
endfunction()

# One precompiled header for every test program: GoogleTest and the standard
# headers most tests include (tests/support makes it, vorlex_test reuses it).
set(VORLEX_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <algorithm> <chrono> <cstdint> <cstdio>
  <cstdlib> <filesystem> <fstream> <functional> <map> <memory> <optional> <sstream> <string>
  <thread> <vector>)

# vorlex_test(NAME SOURCES... LINKS... [LABELS ...] [TIMEOUT S] [COST S]): one
# GoogleTest program, its tests registered with ctest one by one. Label "unit"
# (the default) runs in the normal and the sanitizer build; "slow" only in the
# normal build: the sanitizer build leaves such a program out of its build and
# of its tests. COST, the seconds its longest tests take, makes ctest start
# them first even before it has measured them (a fresh build has no times).
function(vorlex_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "SOURCES;LINKS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(in_this_build TRUE)
  if(VORLEX_SANITIZE AND NOT "unit" IN_LIST ARG_LABELS AND NOT "sanitize" IN_LIST ARG_LABELS)
    set(in_this_build FALSE)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} vorlex_own_test_folder GTest::gtest GTest::gmock GTest::gtest_main
    vorlex_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} REUSE_FROM vorlex_test_headers)
  vorlex_test_compile_options(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT in_this_build)
    # Still a target, so that what its folder sets on it holds; built on request only.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  # NO_PRETTY_VALUES: a parameterised test's name is its suite, test and
  # parameter name only. The value gtest prints beside it may hold a pointer's
  # bytes, which change from run to run, and ctest would then find no cost
  # data for the test from the runs before.
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
      ENVIRONMENT "VORLEX_TEST_ROOT=${VORLEX_TEST_ROOT}" FIXTURES_REQUIRED vorlex_test_root
    DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES)
endfunction()
