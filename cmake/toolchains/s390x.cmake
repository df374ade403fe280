# SPDX-License-Identifier: MIT
# Cross build for s390x Linux, run under qemu-s390x: see cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZU_CROSS_TRIPLE s390x-linux-gnu)
set(ZU_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
