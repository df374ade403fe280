# SPDX-License-Identifier: MIT
# Run by the first install rule, before anything is installed: notes in
# ZU_CREATED_DIRS_FILE which of the directories ZU_INSTALL_DIRS (relative to
# the prefix, or absolute) and of their ancestors do not exist yet, so that
# uninstalling removes those the install made and no other. The file's first
# line is the root the install goes to ($DESTDIR and the prefix); installing
# again to the same root keeps what the earlier install noted, as the
# directories it made are there now.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(created "")
if(EXISTS "${ZU_CREATED_DIRS_FILE}")
  file(STRINGS "${ZU_CREATED_DIRS_FILE}" noted)
  list(POP_FRONT noted noted_root)
  if(noted_root STREQUAL root)
    set(created ${noted})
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
list(JOIN created "\n" lines)
file(WRITE "${ZU_CREATED_DIRS_FILE}" "${root}\n${lines}\n")
