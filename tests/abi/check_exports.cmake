# Compares the symbols that LIBRARY defines for its users with EXPECTED:
# the dynamic symbol table of a shared library, the global symbols of a
# static one.   -DLIBRARY= -DEXPECTED= -DNM=
if(LIBRARY MATCHES "\\.a$")
  set(table --extern-only)
else()
  set(table --dynamic)
endif()
execute_process(COMMAND ${NM} ${table} --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]* [A-Za-z] " entries "${listing}")
set(actual "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\n?([A-Za-z0-9_]+) .*" "\\1" name "${entry}")
  list(APPEND actual ${name})
endforeach()
list(SORT actual)
list(REMOVE_DUPLICATES actual)
file(STRINGS ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  list(JOIN actual "\n" shown)
  message(FATAL_ERROR "${LIBRARY} defines for its users:\n${shown}\n"
                      "which is not the list in ${EXPECTED}")
endif()
list(LENGTH actual n)
message(STATUS "${n} symbols, all listed")
