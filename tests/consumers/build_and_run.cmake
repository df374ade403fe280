# SPDX-License-Identifier: MIT
# Configures, builds and runs one consumer project, and installs it when
# asked.   -DPROJECT=<dir> -DWORK=<dir> [-DARGS=<extra configure args, ;-list>]
#          [-DPROGRAMS=<programs to run, ;-list; default consumer>]
#          [-DINSTALLED=<file the install must hold, relative to its prefix>]
#          [-DEMULATOR=<what runs the programs, ;-list>]
#          [-DOPTIMISED=<a source of zu's that must be compiled with -O>]
#          [-DDLL_DIRS=<where a Windows program finds its DLLs under Wine>]
if(NOT PROGRAMS)
  set(PROGRAMS consumer)
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -G Ninja ${ARGS}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} COMMAND_ERROR_IS_FATAL ANY)
if(OPTIMISED)
  file(READ ${WORK}/compile_commands.json commands)
  if(NOT commands MATCHES "\"command\": \"[^\"]* -O[1-3s] [^\"]*${OPTIMISED}\"")
    message(FATAL_ERROR "${OPTIMISED} was compiled without -O")
  endif()
endif()
if(DLL_DIRS)
  set(ENV{WINEPATH} "${DLL_DIRS}")
endif()
foreach(program IN LISTS PROGRAMS)
  # A Windows program's file name ends in .exe.
  set(file ${WORK}/${program})
  if(NOT EXISTS ${file} AND EXISTS ${file}.exe)
    set(file ${file}.exe)
  endif()
  execute_process(COMMAND ${EMULATOR} ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${WORK} --prefix ${WORK}/prefix
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS ${WORK}/prefix/${INSTALLED})
    message(FATAL_ERROR "the install holds no ${INSTALLED}")
  endif()
endif()
