# SPDX-License-Identifier: MIT
# cpack makes two packages of what the install rules install: a Debian
# package, zu_<version>_<arch>.deb, and a tarball to unpack anywhere,
# zu-<version>-Linux.tar.gz. One package holds it all (library, headers,
# CMake package, zu.pc, zucheck and the pages): a split into library,
# development files and zucheck would make three packages that always go
# together. Built from a build configured with CMAKE_INSTALL_PREFIX=/usr
# (the package preset), the .deb puts the library in Debian's multiarch
# directory (lib/<triplet>, GNUInstallDirs' choice for /usr).

# A project that includes zu with add_subdirectory makes its own packages,
# which zu's settings would take over.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME zu)
set(CPACK_PACKAGE_VENDOR "The zu authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "libc-like routines over texts, byte blocks, characters,
decimal numbers, file descriptors and singly linked lists that accept
absent (null) arguments and behave the same on every platform: the
library, its headers zu.h and zu.hpp, its CMake package and zu.pc, the
zucheck driver and the reference pages.")
set(ZU_PACKAGE_MAINTAINER "The zu authors <zu@example.org>" CACHE STRING
    "The Maintainer field of the Debian package: a name and an address")
set(CPACK_PACKAGE_CONTACT "${ZU_PACKAGE_MAINTAINER}")
if(NOT CPACK_GENERATOR)
  set(CPACK_GENERATOR DEB TGZ)
endif()
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are read off the binaries by dpkg-shlibdeps (from
# dpkg-dev): what the library and zucheck load. That is the C library alone:
# zucheck is built with libbsd, but its run calls only the trim checks, so
# the checks that call libbsd's routines are not linked into it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_target_property(ZU_LIBRARY_TYPE zu TYPE)
if(ZU_LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  # A shlibs file lets packages linked to libzu.so.1 depend on this one.
  # cpack adds a postinst and a postrm that run ldconfig, as the library
  # lies under /usr/lib.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
endif()

# The tarball's zu.pc finds the prefix from where it lies (see
# cmake/package_generator.cmake, which cpack reads for each package).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_generator.cmake)
include(CPack)
