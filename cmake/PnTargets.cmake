# Shared target helpers: every layer and subsystem folder becomes a target whose
# sources are the .cpp files of that folder, so adding a file needs no CMake edit.

set(PN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
# Our shared libraries never have their own functions replaced from outside, so calls
# inside a library may be inlined and bound directly instead of through the symbol table.
set(PN_CODE_OPTIONS -fno-semantic-interposition)
set(PN_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)

# Precompiled headers (PN_PRECOMPILED_HEADERS): the standard library headers most sources
# include are parsed once per kind of target instead of once per source, and for the tests
# the test framework as well. Our own headers are left out, so a source still has to
# include what it uses. GCC takes a precompiled header only when it was made with the same
# code options (position-independent code for libraries or executables, debug info) and
# with no macro defined differently, so each kind has a donor target with no definitions of
# its own, and the targets of that kind reuse its header.
set(PN_PCH_STD_HEADERS
    <algorithm> <array> <atomic> <bit> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <cwchar> <cwctype> <filesystem> <fstream> <functional> <iterator> <limits> <map>
    <memory> <new> <numbers> <optional> <set> <span> <sstream> <string> <string_view>
    <unordered_map> <unordered_set> <utility> <vector>)

# pn_precompile(<target> <kind>): <kind> is LIBRARY (code for shared libraries), PROGRAM
# (executables), TEST (test programs) or NONE; the first call of a kind makes its donor.
function(pn_precompile target kind)
  if(NOT PN_PRECOMPILED_HEADERS OR kind STREQUAL "NONE")
    return()
  endif()
  get_property(donor GLOBAL PROPERTY PN_PCH_DONOR_${kind})
  if(NOT donor)
    set(donor pn_pch_${kind})
    string(TOLOWER ${donor} donor)
    set(headers ${PN_PCH_STD_HEADERS})
    if(kind STREQUAL "LIBRARY")
      add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    else()
      add_executable(${donor} ${PROJECT_SOURCE_DIR}/cmake/pch_main.cpp)
    endif()
    if(kind STREQUAL "TEST")
      # The definitions every test program has (pn_test_definitions, tests/CMakeLists.txt).
      target_link_libraries(${donor} PRIVATE GTest::gtest)
      pn_test_definitions(${donor})
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_compile_options(${donor} PRIVATE ${PN_WARNINGS} ${PN_CODE_OPTIONS})
    target_precompile_headers(${donor} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY PN_PCH_DONOR_${kind} ${donor})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# pn_apply_common(<target> [<kind>]): include roots and warnings for our own code, and the
# precompiled headers of the target's kind (by default PROGRAM for executables, LIBRARY
# for the others).
function(pn_apply_common target)
  target_include_directories(${target} PUBLIC ${PN_INCLUDE_ROOTS})
  target_compile_options(${target} PRIVATE ${PN_WARNINGS} ${PN_CODE_OPTIONS})
  set(kind ${ARGN})
  if(NOT kind)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(kind PROGRAM)
    else()
      set(kind LIBRARY)
    endif()
  endif()
  pn_precompile(${target} ${kind})
endfunction()

# pn_layer(<name> <folder>): an object library of the .cpp files directly in <folder>.
function(pn_layer name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  pn_apply_common(${name})
endfunction()
