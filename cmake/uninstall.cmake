# SPDX-License-Identifier: MIT
# Removes every file that MANIFEST (install_manifest.txt) lists, under the
# $DESTDIR of the install that RECORD noted (cmake/note_install.cmake),
# then each directory that install made, once it is empty, deepest first.
# Directories that were there before, such as /usr/local/lib, stay even when
# empty; so do files that are not zu's. Fails when a listed file cannot be
# removed.   -DMANIFEST= -DRECORD=
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "zu: nothing to uninstall: ${MANIFEST} not found (run the install first)")
endif()
set(ZU_RECORDED_DESTDIR "$ENV{DESTDIR}")
set(ZU_CREATED_DIRS "")
if(EXISTS "${RECORD}")
  include("${RECORD}")
endif()
file(STRINGS "${MANIFEST}" files)
set(removed 0)
foreach(file IN LISTS files)
  set(file "${ZU_RECORDED_DESTDIR}${file}")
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

# A directory sorts before what lies inside it: deepest first.
list(SORT ZU_CREATED_DIRS ORDER DESCENDING)
foreach(dir IN LISTS ZU_CREATED_DIRS)
  if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
    file(GLOB inside LIST_DIRECTORIES true "${dir}/*")
    if(inside STREQUAL "")
      file(REMOVE_RECURSE "${dir}")
      message(STATUS "Removed the empty directory ${dir}")
    endif()
  endif()
endforeach()
file(REMOVE "${MANIFEST}" "${RECORD}")
message(STATUS "zu: uninstalled ${removed} files")
