# SPDX-License-Identifier: MIT
# symbol_names(<out> <library> <nm> <which> <types>): the names in the
# symbol table that a library shows its users (the dynamic table of a shared
# library, the global symbols of a static one), with `which` --defined-only
# or --undefined-only, keeping the types matched by the regex `types`.
# Version suffixes (@GLIBC_...) are cut off. Hidden symbols of a static
# library (the load-time resolvers, the compiler's helpers) never reach a
# shared object built from it, so they are left out: a static library
# needs READELF, the readelf CMake found.
function(symbol_names out library nm which types)
  if(library MATCHES "\\.a$")
    set(table --extern-only)
  else()
    set(table --dynamic)
  endif()
  execute_process(COMMAND ${nm} ${table} ${which} --format=posix ${library}
                  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_.]*)(@[^ ]*)? ${types}( |$)")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(library MATCHES "\\.a$")
    if(NOT READELF)
      message(FATAL_ERROR "symbol_names of a static library needs -DREADELF=")
    endif()
    execute_process(COMMAND ${READELF} -sW ${library}
                    OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "HIDDEN +[0-9]+ +[A-Za-z_][A-Za-z0-9_.]*" hidden "${table}")
    list(TRANSFORM hidden REPLACE "^HIDDEN +[0-9]+ +" "")
    if(names AND hidden)
      list(REMOVE_ITEM names ${hidden})
    endif()
  endif()
  list(SORT names)
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
