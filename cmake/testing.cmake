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

# vorlex_test(NAME SOURCES... LINKS... [LABELS ...] [TIMEOUT S] [COST S]): one
# GoogleTest program, its tests registered with ctest one by one. Label "unit"
# (the default) runs in the normal and the sanitizer build; "slow" only in the
# normal build. COST, the seconds its longest tests take, makes ctest start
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
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} vorlex_own_test_folder GTest::gtest GTest::gmock GTest::gtest_main
    vorlex_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
      ENVIRONMENT "VORLEX_TEST_ROOT=${VORLEX_TEST_ROOT}" FIXTURES_REQUIRED vorlex_test_root
    DISCOVERY_TIMEOUT 120)
endfunction()
