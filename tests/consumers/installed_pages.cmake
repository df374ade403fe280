# SPDX-License-Identifier: MIT
# man finds the installed pages by name in the prefix's manual directory: the
# overview zu(3), zucheck(1), and a routine's alias page, which must show its
# family page.   -DMAN= -DMANDIR=<prefix>/<mandir>
set(ENV{MANWIDTH} 80)
foreach(page "3;zu;ZU(3)" "1;zucheck;ZUCHECK(1)" "3;zu_strlen;ZU_TEXTS(3)")
  list(GET page 0 section)
  list(GET page 1 name)
  list(GET page 2 title)
  execute_process(COMMAND ${MAN} -M ${MANDIR} ${section} ${name} RESULT_VARIABLE status
                  OUTPUT_VARIABLE shown ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "man ${section} ${name} failed (${status}): ${errors}")
  endif()
  string(FIND "${shown}" "${title}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "man ${section} ${name} does not show \"${title}\":\n${shown}")
  endif()
endforeach()
