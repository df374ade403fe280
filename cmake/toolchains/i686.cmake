# SPDX-License-Identifier: MIT
# Cross build for i686 Linux, run under qemu-i386: see cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZU_CROSS_TRIPLE i686-linux-gnu)
set(ZU_CROSS_MULTIARCH i386-linux-gnu)
set(ZU_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
