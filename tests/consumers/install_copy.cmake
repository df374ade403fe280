# SPDX-License-Identifier: MIT
# Installs the build tree BUILD into a fresh PREFIX that already holds what
# other software put there: an empty bin and a file under share, which
# uninstalling must leave (uninstall_check.cmake).
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX}/bin)
file(WRITE ${PREFIX}/share/doc/other/kept "not zu's\n")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
