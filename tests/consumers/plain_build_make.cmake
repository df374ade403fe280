# SPDX-License-Identifier: MIT
# The README's plain build on a machine that has GoogleTest and libbsd:
# `cmake -B build && cmake --build build` with the default generator (Make),
# so the test suite is configured and built with it too, then the examples
# of the pages run from that build.   -DSOURCE= -DWORK= -DCC= -DCXX=
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G "Unix Makefiles"
                        -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
                OUTPUT_VARIABLE configured COMMAND_ERROR_IS_FATAL ANY)
string(FIND "${configured}" "zu: test suite: built" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the plain build left the test suite out:\n${configured}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --parallel
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK} -R "^docs\\.example\\."
                        --output-on-failure
                COMMAND_ERROR_IS_FATAL ANY)
