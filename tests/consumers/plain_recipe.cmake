# SPDX-License-Identifier: MIT
# The recipe of a user who only wants the library, on a machine without
# GoogleTest: configure with nothing but the shared library asked for, build,
# install, and run the installed zucheck. The build must be optimised and
# leave the tests out, saying so.   -DSOURCE= -DWORK= -DCC= -DCXX=
# A cross build also gives -DTOOLCHAIN=<its toolchain file> -DEMULATOR=.
include(${CMAKE_CURRENT_LIST_DIR}/zucheck_runs.cmake)
file(REMOVE_RECURSE ${WORK})
set(build ${WORK}/build)
set(prefix ${WORK}/prefix)
if(TOOLCHAIN)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G Ninja
                        -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} ${toolchain}
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DBUILD_SHARED_LIBS=ON
                OUTPUT_VARIABLE configured COMMAND_ERROR_IS_FATAL ANY)
foreach(line "zu: build type Release" "zu: test suite: not built (GoogleTest not found")
  string(FIND "${configured}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "configuring did not say \"${line}\":\n${configured}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(READ ${build}/compile_commands.json commands)
if(NOT commands MATCHES "\"command\": \"[^\"]* -O3 [^\"]*lib/zu_strlen\\.cpp\"")
  message(FATAL_ERROR "lib/zu_strlen.cpp was not compiled with -O3")
endif()
if(EXISTS ${build}/tests)
  message(FATAL_ERROR "the tests were configured although GoogleTest is missing")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
zucheck_runs(${prefix}/bin/zucheck)
