# SPDX-License-Identifier: MIT
# Uninstalls the copy that install_copy.cmake installed from the build tree
# BUILD into PREFIX, as a user would, and checks that PREFIX holds again just
# what was there before: every file of zu and every directory its install
# made are gone, the other software's directory and file are left.
#   -DBUILD= -DPREFIX=
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target uninstall
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT left)
set(before bin share share/doc share/doc/other share/doc/other/kept)
if(NOT left STREQUAL before)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR
    "after uninstalling, ${PREFIX} holds\n  ${left}\nnot just what was there before")
endif()
