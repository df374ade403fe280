# SPDX-License-Identifier: MIT
# What the cross toolchain files share: Debian's cross compilers for
# ZU_CROSS_TRIPLE, the target sysroot that scripts/cross.sh makes (GoogleTest
# and libbsd for the target, and the compilers' own C and C++ libraries), and
# qemu-user to run the target's programs there. The sysroot is
# build/sysroots/<arch> of this source tree, or $ZU_SYSROOTS/<arch>.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZU_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZU_CROSS_TRIPLE}-g++)
# Debian's library directory is named by the triple, except on i686.
if(NOT DEFINED ZU_CROSS_MULTIARCH)
  set(ZU_CROSS_MULTIARCH ${ZU_CROSS_TRIPLE})
endif()
set(CMAKE_LIBRARY_ARCHITECTURE ${ZU_CROSS_MULTIARCH})

if(DEFINED ENV{ZU_SYSROOTS})
  set(ZU_CROSS_SYSROOT $ENV{ZU_SYSROOTS}/${CMAKE_SYSTEM_PROCESSOR})
else()
  set(ZU_CROSS_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/sysroots/${CMAKE_SYSTEM_PROCESSOR})
endif()
get_filename_component(ZU_CROSS_SYSROOT ${ZU_CROSS_SYSROOT} ABSOLUTE)
if(NOT EXISTS ${ZU_CROSS_SYSROOT}/.made-from)
  message(FATAL_ERROR "There is no ${CMAKE_SYSTEM_PROCESSOR} sysroot in ${ZU_CROSS_SYSROOT}: "
                      "scripts/cross.sh ${CMAKE_SYSTEM_PROCESSOR} makes it.")
endif()

# Libraries and headers come from the sysroot alone; packages may also come
# from a prefix on the host, which is where the consumer tests install zu.
set(CMAKE_FIND_ROOT_PATH ${ZU_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_CROSSCOMPILING_EMULATOR ${ZU_CROSS_QEMU} -L ${ZU_CROSS_SYSROOT})
