# SPDX-License-Identifier: MIT
# Runs every test executable known to ctest in BUILD_DIR, once and whole,
# under valgrind memcheck, then zucheck; fails on any error or leak.
if(NOT BUILD_DIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build dir> -P valgrind.cmake")
endif()
get_filename_component(BUILD_DIR "${BUILD_DIR}" ABSOLUTE)

execute_process(COMMAND ctest --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE tests_json COMMAND_ERROR_IS_FATAL ANY)
string(JSON count LENGTH "${tests_json}" tests)
set(programs "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON program GET "${tests_json}" tests ${i} command 0)
  # Only the project's own programs; a test run by cmake or a shell is skipped.
  if(program MATCHES "^${BUILD_DIR}/")
    list(APPEND programs "${program}")
  endif()
endforeach()
list(REMOVE_DUPLICATES programs)
list(APPEND programs ${BUILD_DIR}/driver/zucheck)

foreach(program IN LISTS programs)
  message(STATUS "valgrind ${program}")
  execute_process(
    COMMAND valgrind --quiet --error-exitcode=99 --leak-check=full
            --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
            ${program}
    OUTPUT_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "valgrind reports errors in ${program} (exit ${result})")
  endif()
endforeach()
list(LENGTH programs n)
message(STATUS "valgrind: ${n} programs clean")
