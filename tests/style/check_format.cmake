# SPDX-License-Identifier: MIT
# Fails when a C or C++ source of the project differs from what clang-format
# makes of it.   -DSOURCE_DIR= -DCLANG_FORMAT=
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${SOURCE_DIR}/include/*.h ${SOURCE_DIR}/include/*.hpp
     ${SOURCE_DIR}/lib/*.[ch] ${SOURCE_DIR}/lib/*.cpp
     ${SOURCE_DIR}/driver/*.[ch] ${SOURCE_DIR}/driver/*.cpp
     ${SOURCE_DIR}/tests/*.[ch] ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.[ch] ${SOURCE_DIR}/bench/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format would change the files above: run clang-format -i on them")
endif()
list(LENGTH sources n)
message(STATUS "${n} files formatted")
