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

# The prefix is found from where zu.pc lies, so the file stays right when
# the install prefix is chosen at install time (cmake --install --prefix).
file(RELATIVE_PATH ZU_PC_UP /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" ZU_PC_UP "${ZU_PC_UP}")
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
  install(TARGETS zucheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt ZU_MAN_PAGES)
  list(TRANSFORM ZU_MAN_PAGES PREPEND ${PROJECT_SOURCE_DIR}/docs/man/)
  install(FILES ${ZU_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
endif()
