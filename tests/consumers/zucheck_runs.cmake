# SPDX-License-Identifier: MIT
# zucheck_runs(<program>): fails unless the program ends with status 0 and
# its report begins with the trim banner. The program runs through EMULATOR
# (a ;-list) when that is set.
function(zucheck_runs program)
  # A Windows program's file name ends in .exe.
  if(NOT EXISTS ${program} AND EXISTS ${program}.exe)
    set(program ${program}.exe)
  endif()
  execute_process(COMMAND ${EMULATOR} ${program} RESULT_VARIABLE status OUTPUT_VARIABLE report
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ended with ${status}: ${errors}")
  endif()
  string(FIND "${report}" "\n@@@@@@@@@@@@@TEST strtrim\n" banner)
  if(NOT banner EQUAL 0)
    message(FATAL_ERROR "${program} printed no trim banner first:\n${report}")
  endif()
endfunction()

# Run as a script: -DPROGRAM=<installed zucheck> [-DEMULATOR=]
if(PROGRAM)
  zucheck_runs(${PROGRAM})
endif()
