# SPDX-License-Identifier: MIT
# Run by the first install rule, before anything is installed: writes to
# ZU_INSTALL_RECORD (a CMake script) the install's $DESTDIR, as
# ZU_RECORDED_DESTDIR (install_manifest.txt lists the files without it), and
# in ZU_CREATED_DIRS which of the directories ZU_INSTALL_DIRS (relative to
# the prefix, or absolute) and of their ancestors do not exist yet, so that
# uninstalling removes those the install made and no other. Installing again
# to the same $DESTDIR and prefix keeps what the earlier install noted, as
# the directories it made are there now.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(created "")
if(EXISTS "${ZU_INSTALL_RECORD}")
  include("${ZU_INSTALL_RECORD}")
  if(ZU_RECORDED_ROOT STREQUAL root)
    set(created ${ZU_CREATED_DIRS})
  endif()
endif()
foreach(dir IN LISTS ZU_INSTALL_DIRS)
  if(IS_ABSOLUTE "${dir}")
    set(dir "$ENV{DESTDIR}${dir}")
  else()
    set(dir "${root}/${dir}")
  endif()
  cmake_path(NORMAL_PATH dir)
  string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
  # Up from the directory until one that exists.
  while(NOT IS_DIRECTORY "${dir}")
    list(APPEND created "${dir}")
    cmake_path(GET dir PARENT_PATH dir)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
file(WRITE "${ZU_INSTALL_RECORD}"
     "set(ZU_RECORDED_DESTDIR [==[$ENV{DESTDIR}]==])\n"
     "set(ZU_RECORDED_ROOT [==[${root}]==])\n"
     "set(ZU_CREATED_DIRS [==[${created}]==])\n")
