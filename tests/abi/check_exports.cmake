# SPDX-License-Identifier: MIT
# Compares the symbols that LIBRARY defines for its users with EXPECTED.
#   -DLIBRARY= -DEXPECTED= -DNM= [-DREADELF=] [-DPE=ON -DOBJDUMP=]
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
symbol_names(actual ${LIBRARY} ${NM} --defined-only "[A-Za-z]")
file(STRINGS ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  list(JOIN actual "\n" shown)
  message(FATAL_ERROR "${LIBRARY} defines for its users:\n${shown}\n"
                      "which is not the list in ${EXPECTED}")
endif()
list(LENGTH actual n)
message(STATUS "${n} symbols, all listed")
