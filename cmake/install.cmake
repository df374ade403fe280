# SPDX-License-Identifier: MIT
# Installs the headers (zu.h, and zu.hpp for C++), the library, zucheck,
# the reference pages, a CMake package (find_package(zu) gives zu::zu) and a
# pkg-config file.
include(CMakePackageConfigHelpers)

set(ZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zu)
set(ZU_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt ZU_MAN_PAGES)
endif()

# The directories the install writes into, so that uninstalling can remove
# those of them that installing made (see cmake/uninstall.cmake).
set(ZU_INSTALL_DIRS ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_LIBDIR} ${ZU_CMAKE_DIR}
                    ${ZU_PC_DIR})
if(TARGET zucheck)
  list(APPEND ZU_INSTALL_DIRS ${CMAKE_INSTALL_BINDIR})
endif()
# Each page goes to the directory of its section, as its suffix names it.
foreach(page IN LISTS ZU_MAN_PAGES)
  string(REGEX REPLACE "^.*\\." "" section ${page})
  set(ZU_MAN_DIR_${page} ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND ZU_INSTALL_DIRS ${ZU_MAN_DIR_${page}})
endforeach()
list(REMOVE_DUPLICATES ZU_INSTALL_DIRS)
# Before anything is installed, the first of the install rules notes which of
# them do not exist yet, with the ancestors they need, and the install's
# $DESTDIR, in install_record.cmake beside install_manifest.txt.
install(CODE "set(ZU_INSTALL_DIRS [==[${ZU_INSTALL_DIRS}]==])
set(ZU_INSTALL_RECORD [==[${PROJECT_BINARY_DIR}/install_record.cmake]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/note_install.cmake]==])")

# A Windows DLL goes beside the programs, where Windows looks for it; its
# import library goes with the static libraries.
install(TARGETS zu EXPORT zuTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT zuTargets NAMESPACE zu:: DESTINATION ${ZU_CMAKE_DIR})

configure_package_config_file(cmake/zuConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zuConfig.cmake INSTALL_DESTINATION ${ZU_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zuConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zuConfig.cmake ${PROJECT_BINARY_DIR}/zuConfigVersion.cmake
        DESTINATION ${ZU_CMAKE_DIR})

# zu_path_from(<out> <from> <to>): the path from the install directory
# <from> to <to>, both relative to the prefix, so that installed files can
# find each other wherever the prefix is chosen at install time
# (cmake --install --prefix).
function(zu_path_from out from to)
  file(RELATIVE_PATH path /prefix/${from} /prefix/${to})
  string(REGEX REPLACE "/$" "" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# zu.pc names the prefix itself, as the install sees it (cmake --install
# --prefix may choose it after configuring), so that pkg-config prints the
# real include and library directories: everything else is filled in now,
# and the prefix by the install rule that writes zu.pc just before it is
# installed. With ZU_PC_RELOCATABLE set in the environment of the install,
# the prefix is found from where zu.pc lies instead, for a tree that is
# moved after installing (cpack's tarball).
zu_path_from(ZU_PC_UP ${ZU_PC_DIR} "")
foreach(kind LIBDIR INCLUDEDIR)
  set(ZU_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  if(NOT IS_ABSOLUTE "${ZU_PC_${kind}}")
    set(ZU_PC_${kind} "\${prefix}/${ZU_PC_${kind}}")
  endif()
endforeach()
set(ZU_PC_PREFIX "@ZU_PC_PREFIX@")
configure_file(cmake/zu.pc.in ${PROJECT_BINARY_DIR}/zu.pc.in @ONLY)
install(CODE "if(DEFINED ENV{ZU_PC_RELOCATABLE})
  set(ZU_PC_PREFIX [==[\${pcfiledir}/${ZU_PC_UP}]==])
else()
  set(ZU_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
endif()
configure_file([==[${PROJECT_BINARY_DIR}/zu.pc.in]==] [==[${PROJECT_BINARY_DIR}/zu.pc]==] @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/zu.pc DESTINATION ${ZU_PC_DIR})

if(TARGET zucheck)
  # An installed zucheck finds the shared library next to it in the prefix.
  get_target_property(type zu TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
      set(rpath "${CMAKE_INSTALL_LIBDIR}")
    else()
      zu_path_from(rpath ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
      if(APPLE)
        set(rpath "@loader_path/${rpath}")
      else()
        set(rpath "$ORIGIN/${rpath}")
      endif()
    endif()
    set_target_properties(zucheck PROPERTIES INSTALL_RPATH "${rpath}")
  endif()
  install(TARGETS zucheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

foreach(page IN LISTS ZU_MAN_PAGES)
  set(file ${PROJECT_SOURCE_DIR}/docs/man/${page})
  # A routine's own page, made from its family page, in place of its alias.
  if(page IN_LIST ZU_MAN_MADE)
    string(REGEX REPLACE "^.*\\." "" section ${page})
    set(file ${ZU_MAN_DIR}/man${section}/${page})
  endif()
  install(FILES ${file} DESTINATION ${ZU_MAN_DIR_${page}})
endforeach()

# cmake --build build --target uninstall removes what the last install from
# this build tree installed, as install_manifest.txt lists it (under the
# install's $DESTDIR), and the directories that install made once they are
# empty. Under add_subdirectory the including project's install is the one
# to undo, and its own target may bear the name.
if(PROJECT_IS_TOP_LEVEL)
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
            -DRECORD=${PROJECT_BINARY_DIR}/install_record.cmake
            -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
    COMMENT "Removing what the last install of zu installed")
endif()
