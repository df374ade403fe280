# SPDX-License-Identifier: MIT
# Installs the headers (zu.h, and zu.hpp for C++), the library, zucheck,
# the reference pages, a CMake package (find_package(zu) gives zu::zu) and a
# pkg-config file.
include(CMakePackageConfigHelpers)

set(ZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zu)

install(TARGETS zu EXPORT zuTargets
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

# The prefix is found from where zu.pc lies.
zu_path_from(ZU_PC_UP ${CMAKE_INSTALL_LIBDIR}/pkgconfig "")
set(ZU_PC_PREFIX "\${pcfiledir}/${ZU_PC_UP}")
foreach(kind LIBDIR INCLUDEDIR)
  set(ZU_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  if(NOT IS_ABSOLUTE "${ZU_PC_${kind}}")
    set(ZU_PC_${kind} "\${prefix}/${ZU_PC_${kind}}")
  endif()
endforeach()
configure_file(cmake/zu.pc.in ${PROJECT_BINARY_DIR}/zu.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zu.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET zucheck)
  # An installed zucheck finds the shared library next to it in the prefix.
  get_target_property(type zu TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
      set(rpath "${CMAKE_INSTALL_LIBDIR}")
    else()
      zu_path_from(rpath ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
      set(rpath "$ORIGIN/${rpath}")
    endif()
    set_target_properties(zucheck PROPERTIES INSTALL_RPATH "${rpath}")
  endif()
  install(TARGETS zucheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Each page goes to the directory of its section, as its suffix names it.
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt ZU_MAN_PAGES)
  foreach(page IN LISTS ZU_MAN_PAGES)
    string(REGEX REPLACE "^.*\\." "" section ${page})
    set(file ${PROJECT_SOURCE_DIR}/docs/man/${page})
    # A routine's own page, made from its family page, in place of its alias.
    if(page IN_LIST ZU_MAN_MADE)
      set(file ${ZU_MAN_DIR}/man${section}/${page})
    endif()
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
endif()
