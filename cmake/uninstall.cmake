# SPDX-License-Identifier: MIT
# Removes every file that MANIFEST (install_manifest.txt) lists, then each
# directory that CREATED_DIRS names (those the install made, noted by
# cmake/note_created_dirs.cmake) once it is empty, deepest first. Directories
# that were there before, such as /usr/local/lib, stay even when empty; so
# do files that are not zu's. Fails when a listed file cannot be removed.
#   -DMANIFEST= -DCREATED_DIRS=
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "zu: nothing to uninstall: ${MANIFEST} not found (run the install first)")
endif()
file(STRINGS "${MANIFEST}" files)
set(removed 0)
foreach(file IN LISTS files)
  # A link to a library is removed itself, whether or not its target is.
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "zu: could not remove ${file}")
    endif()
    message(STATUS "Removed: ${file}")
    math(EXPR removed "${removed} + 1")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()

if(EXISTS "${CREATED_DIRS}")
  file(STRINGS "${CREATED_DIRS}" dirs)
  list(POP_FRONT dirs)
  # A directory sorts before what lies inside it: deepest first.
  list(SORT dirs ORDER DESCENDING)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      file(GLOB inside LIST_DIRECTORIES true "${dir}/*")
      if(inside STREQUAL "")
        file(REMOVE_RECURSE "${dir}")
        message(STATUS "Removed the empty directory ${dir}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${CREATED_DIRS}")
endif()
file(REMOVE "${MANIFEST}")
message(STATUS "zu: uninstalled ${removed} files")
