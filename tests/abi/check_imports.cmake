# Checks that LIBRARY takes from outside itself only malloc, free and write:
# no C library string or memory routine, so that no compiler turned a loop
# into a call to one. References between the library's own objects (zu_),
# weak hooks of the toolchain's start-up code, and libgcc's processor
# detection behind the load-time choice are left aside.
#   -DLIBRARY= -DNM=
if(LIBRARY MATCHES "\\.a$")
  set(table --extern-only)
else()
  set(table --dynamic)
endif()
execute_process(COMMAND ${NM} ${table} --undefined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_.@]* U" entries "${listing}")
set(actual "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\n?([A-Za-z0-9_.]+).*" "\\1" name "${entry}")
  if(NOT name MATCHES "^(zu_|_GLOBAL_OFFSET_TABLE_$|__cpu_indicator_init$|__cpu_model$)")
    list(APPEND actual ${name})
  endif()
endforeach()
list(SORT actual)
list(REMOVE_DUPLICATES actual)
set(expected free malloc write)
if(NOT actual STREQUAL expected)
  list(JOIN actual " " shown)
  message(FATAL_ERROR "${LIBRARY} takes from outside: ${shown}; only ${expected} are allowed")
endif()
message(STATUS "imports: ${actual}")
