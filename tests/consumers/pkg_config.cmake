# SPDX-License-Identifier: MIT
# Builds SOURCE in the language standard STANDARD against the zu installed in
# PREFIX, using only what pkg-config says, and runs it. pkg-config must name
# the prefix's own directories (INCLUDEDIR and LIBDIR, relative to it), not
# a path through the directory of zu.pc.
#   -DPREFIX= -DINCLUDEDIR= -DLIBDIR= -DSOURCE= -DWORK= -DCOMPILER= -DSTANDARD=
#   [-DEXTRA=<flags, ;-list>] [-DEMULATOR=<what runs the program, ;-list>]
#   [-DEXE_SUFFIX=.exe on Windows]
#   [-DDLL_DIRS=<where a Windows program finds its DLLs under Wine, ;-list>]
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "")
file(GLOB_RECURSE pc_files ${PREFIX}/zu.pc)
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
foreach(query cflags libs)
  execute_process(COMMAND pkg-config --${query} zu OUTPUT_VARIABLE ${query}
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(${query} UNIX_COMMAND "${${query}}")
endforeach()
execute_process(COMMAND pkg-config --variable=libdir zu OUTPUT_VARIABLE libdir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(expected "cflags;-I${PREFIX}/${INCLUDEDIR}" "libs;-L${PREFIX}/${LIBDIR};-lzu")
  list(POP_FRONT expected query)
  if(NOT "${${query}}" STREQUAL "${expected}")
    message(FATAL_ERROR "pkg-config --${query} zu gives \"${${query}}\", not \"${expected}\"")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
# A Windows program's file name ends in .exe.
set(program ${WORK}/consumer_${STANDARD}${EXE_SUFFIX})
execute_process(COMMAND ${COMPILER} -std=${STANDARD} -Wall -Wextra -Wpedantic -Werror ${cflags}
                        ${EXTRA} ${SOURCE} ${libs} -Wl,-rpath,${libdir} -o ${program}
                COMMAND_ERROR_IS_FATAL ANY)
if(DLL_DIRS)
  set(ENV{WINEPATH} "${DLL_DIRS}")
endif()
execute_process(COMMAND ${EMULATOR} ${program} COMMAND_ERROR_IS_FATAL ANY)
