# SPDX-License-Identifier: MIT
# man finds the installed pages by name in the prefix's manual directory: the
# overview zu(3), zucheck(1), a family page, and the own page of a routine of
# each of two families, which must be about that routine alone: NAME names
# it and no other, SYNOPSIS is its prototype as the installed zu.h declares
# it, and every item of DESCRIPTION is its own (zu_strlen's page must not hold
# the description of zu_strlcat, as its family page does).
#   -DMAN= -DMANDIR=<prefix>/<mandir> -DHEADER=<prefix>/<includedir>/zu.h
set(ENV{MANWIDTH} 80)
file(STRINGS ${HEADER} prototypes REGEX "^ZU_API ")

# The text of section <title> of a page as man shows it, in one line.
function(zu_man_section out shown title)
  string(REGEX MATCH "\n${title}\n(.*)" text "${shown}")
  string(REGEX REPLACE "\n[A-Z][A-Z ]*\n.*" "" text "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(page "3;zu;ZU(3)" "1;zucheck;ZUCHECK(1)" "3;zu_texts;ZU_TEXTS(3)"
             "3;zu_strlen;ZU_STRLEN(3)" "3;zu_strlcat;ZU_STRLCAT(3)" "3;zu_lstdel;ZU_LSTDEL(3)")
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
  if(NOT name MATCHES "^zu_" OR name STREQUAL "zu_texts")
    continue()
  endif()

  zu_man_section(names "${shown}" NAME)
  if(NOT names MATCHES "^${name} - " OR names MATCHES ".+zu_")
    message(FATAL_ERROR "man ${name}: NAME does not name ${name} alone: ${names}\n${shown}")
  endif()
  set(prototype "")
  foreach(line IN LISTS prototypes)
    if(line MATCHES "[ *]${name}\\(")
      string(REGEX REPLACE "^ZU_API " "" prototype "${line}")
    endif()
  endforeach()
  zu_man_section(synopsis "${shown}" SYNOPSIS)
  if(prototype STREQUAL "" OR NOT synopsis STREQUAL "#include <zu.h> ${prototype}")
    message(FATAL_ERROR "man ${name}: SYNOPSIS is not \"${prototype}\": ${synopsis}\n${shown}")
  endif()
  # An item's tag stands alone on its line, the description indented below.
  string(REGEX MATCH "\nDESCRIPTION\n(.*)" description "${shown}")
  string(REGEX REPLACE "\n[A-Z][A-Z ]*\n.*" "" description "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "\n       zu_[a-z0-9_]+\\(\\)(, zu_[a-z0-9_]+\\(\\))*\n" tags "${description}")
  if(NOT tags MATCHES "[ ,]${name}\\(\\)")
    message(FATAL_ERROR "man ${name}: DESCRIPTION has no item for ${name}:\n${shown}")
  endif()
  foreach(tag IN LISTS tags)
    if(NOT tag MATCHES "[ ,]${name}\\(\\)")
      message(FATAL_ERROR "man ${name}: DESCRIPTION holds the item${tag}\n${shown}")
    endif()
  endforeach()
endforeach()
