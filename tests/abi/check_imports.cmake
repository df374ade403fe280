# SPDX-License-Identifier: MIT
# Checks that LIBRARY takes from outside itself only malloc, free and write:
# no C library string or memory routine, so that no compiler turned a loop
# into a call to one. References between the library's own objects (zu_),
# weak hooks of the toolchain's start-up code, libgcc's processor detection
# behind the load-time choice, and the stack protector's hooks (where the
# toolchain turns it on by default) are left aside.
# A Windows DLL imports write as _write, the C runtime's own name, and what
# the DLL BASELINE imports too is its start-up code's, not the library's.
#   -DLIBRARY= -DNM= -DREADELF= [-DPE=ON -DOBJDUMP= [-DBASELINE=<dll>]]
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
symbol_names(names ${LIBRARY} ${NM} --undefined-only "U")
# ___chkstk_ms is libgcc's stack probe, which a Windows function whose frame
# passes a page calls first (zu_mergesort's array for short lists).
list(FILTER names EXCLUDE REGEX
     "^(zu_|_GLOBAL_OFFSET_TABLE_$|__cpu_indicator_init$|__cpu_model$|__stack_chk_(fail|guard)$|___chkstk_ms$)")
set(expected free malloc write)
if(PE AND LIBRARY MATCHES "\\.dll$")
  set(expected _write free malloc)
endif()
if(BASELINE)
  symbol_names(start_up ${BASELINE} ${NM} --undefined-only "U")
  list(LENGTH start_up count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${BASELINE} imports nothing: its tables were not read")
  endif()
  list(REMOVE_ITEM start_up ${expected})
  if(start_up)
    list(REMOVE_ITEM names ${start_up})
  endif()
endif()
if(NOT names STREQUAL expected)
  list(JOIN names " " shown)
  message(FATAL_ERROR "${LIBRARY} takes from outside: ${shown}; only ${expected} are allowed")
endif()
message(STATUS "imports: ${names}")
