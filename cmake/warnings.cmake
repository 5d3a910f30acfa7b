# Warnings on and clean for every target of the project.
add_library(vorlex_warnings INTERFACE)
target_compile_options(vorlex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vorlex_warnings INTERFACE -Wduplicated-cond -Wlogical-op)
endif()

# vorlex_library(NAME SOURCES... [LINKS ...]): a static library of one folder,
# with the project's warnings and the repository root as its include root.
function(vorlex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE vorlex_warnings ${ARG_PRIVATE_LINKS})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order,
# but those named after EXCEPT.
macro(vorlex_add_subdirectories)
  cmake_parse_arguments(_vorlex_sub "" "" "EXCEPT" ${ARGN})
  file(GLOB _vorlex_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _vorlex_children)
  foreach(_child ${_vorlex_children})
    get_filename_component(_dir ${_child} DIRECTORY)
    if(NOT _dir IN_LIST _vorlex_sub_EXCEPT)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endmacro()
