# SPDX-License-Identifier: MIT
# symbol_names(<out> <library> <nm> <which> <types>): the names in the
# symbol table that a library shows its users (the dynamic table of a shared
# library, the global symbols of a static one), with `which` --defined-only
# or --undefined-only, keeping the types matched by the regex `types`.
# Version suffixes (@GLIBC_...) are cut off. Hidden symbols of a static
# library (the load-time resolvers, the compiler's helpers) never reach a
# shared object built from it, so they are left out: a static library
# needs READELF, the readelf CMake found.
# A Windows build (-DPE=ON) has no hidden symbols, and a DLL no symbol table
# for its users: its export and import tables, which OBJDUMP lists, take that
# place, and `types` is not looked at.
function(symbol_names out library nm which types)
  if(PE AND library MATCHES "\\.dll$")
    pe_table_names(names ${library} ${which})
  else()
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
    if(library MATCHES "\\.a$" AND NOT PE)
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
  endif()
  list(SORT names)
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# pe_table_names(<out> <dll> <which>): the names of the DLL's export table
# (--defined-only) or of its import tables, from every DLL it imports from
# (--undefined-only). Needs OBJDUMP.
function(pe_table_names out dll which)
  if(NOT OBJDUMP)
    message(FATAL_ERROR "the tables of a DLL need -DOBJDUMP=")
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${dll} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  set(section "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
      set(section exports)
    elseif(line MATCHES "^\tvma: +Hint/Ord Member-Name")
      set(section imports)
    elseif(line MATCHES "^[^\t ]" OR line STREQUAL "")
      set(section "")
    elseif(section STREQUAL "exports" AND which STREQUAL "--defined-only"
           AND line MATCHES "^\t\\[ *[0-9]+\\] ([A-Za-z_][A-Za-z0-9_]*)$")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(section STREQUAL "imports" AND which STREQUAL "--undefined-only"
           AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+ +([A-Za-z_][A-Za-z0-9_]*)$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
