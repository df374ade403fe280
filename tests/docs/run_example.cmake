# SPDX-License-Identifier: MIT
# Runs the example program of a reference page and fails unless it ends with
# status 0 and prints exactly what the page says it prints.
#   -DPROGRAM= -DEXPECTED= [-DEMULATOR=<what runs the program, ;-list>]
execute_process(COMMAND ${EMULATOR} ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE printed)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${printed}\nwhere its page says\n${expected}")
endif()
