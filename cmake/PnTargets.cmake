# Shared target helpers: every layer and subsystem folder becomes a target whose
# sources are the .cpp files of that folder, so adding a file needs no CMake edit.

set(PN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
# Our shared libraries never have their own functions replaced from outside, so calls
# inside a library may be inlined and bound directly instead of through the symbol table.
set(PN_CODE_OPTIONS -fno-semantic-interposition)
set(PN_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)

# pn_apply_common(<target>): include roots and warnings for our own code.
function(pn_apply_common target)
  target_include_directories(${target} PUBLIC ${PN_INCLUDE_ROOTS})
  target_compile_options(${target} PRIVATE ${PN_WARNINGS} ${PN_CODE_OPTIONS})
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
