# SPDX-License-Identifier: MIT
# Fails when a place that states the version of the library disagrees with
# the version of the CMake project: the ZU_VERSION_* macros of the header as
# the compiler sees them, the latest entry of CHANGELOG.md, and the footer of
# every reference page that names a version.
#   -DVERSION= -DSOURCE_DIR= -DCC=
set(mismatches "")

execute_process(COMMAND ${CC} -std=c11 -E -dM ${SOURCE_DIR}/include/zu.h
                OUTPUT_VARIABLE macros COMMAND_ERROR_IS_FATAL ANY)
set(header_version "")
foreach(part MAJOR MINOR PATCH)
  if(macros MATCHES "#define ZU_VERSION_${part} ([0-9]+)\n")
    list(APPEND header_version ${CMAKE_MATCH_1})
  else()
    list(APPEND mismatches "include/zu.h defines no ZU_VERSION_${part}")
  endif()
endforeach()
list(JOIN header_version "." header_version)
if(NOT header_version STREQUAL VERSION)
  list(APPEND mismatches "include/zu.h: ${header_version}")
endif()

file(STRINGS ${SOURCE_DIR}/CHANGELOG.md entries REGEX "^## ")
list(GET entries 0 latest)
if(NOT latest MATCHES "^## ${VERSION}( |$)")
  list(APPEND mismatches "CHANGELOG.md, latest entry: ${latest}")
endif()

file(GLOB pages ${SOURCE_DIR}/docs/man/*.[1-9])
foreach(page IN LISTS pages)
  file(STRINGS ${page} title REGEX "^\\.TH .*\"zu [^\"]*\"")
  if(title MATCHES "\"zu ([^\"]*)\"" AND NOT CMAKE_MATCH_1 STREQUAL VERSION)
    get_filename_component(name ${page} NAME)
    list(APPEND mismatches "docs/man/${name}: ${CMAKE_MATCH_1}")
  endif()
endforeach()

if(mismatches)
  list(JOIN mismatches "\n  " shown)
  message(FATAL_ERROR "the project's version is ${VERSION}, but\n  ${shown}")
endif()
message(STATUS "version ${VERSION} everywhere")
