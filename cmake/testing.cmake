# Without the tests (VORLEX_TESTS off) nothing here is needed, GoogleTest neither.
if(NOT VORLEX_TESTS)
  return()
endif()
include(GoogleTest)
find_package(GTest REQUIRED)

# vorlex_test(NAME SOURCES... LINKS... [LABELS ...]): one GoogleTest program, its
# tests registered with ctest one by one. Label "unit" (the default) runs in the
# normal and the sanitizer build; "slow" only in the normal build.
function(vorlex_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main vorlex_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 120)
endfunction()
