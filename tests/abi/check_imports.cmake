# SPDX-License-Identifier: MIT
# Checks that LIBRARY takes from outside itself only malloc, free and write:
# no C library string or memory routine, so that no compiler turned a loop
# into a call to one. References between the library's own objects (zu_),
# weak hooks of the toolchain's start-up code, and libgcc's processor
# detection behind the load-time choice are left aside.
#   -DLIBRARY= -DNM= -DREADELF=
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
symbol_names(names ${LIBRARY} ${NM} --undefined-only "U")
list(FILTER names EXCLUDE REGEX "^(zu_|_GLOBAL_OFFSET_TABLE_$|__cpu_indicator_init$|__cpu_model$)")
set(expected free malloc write)
if(NOT names STREQUAL expected)
  list(JOIN names " " shown)
  message(FATAL_ERROR "${LIBRARY} takes from outside: ${shown}; only ${expected} are allowed")
endif()
message(STATUS "imports: ${names}")
