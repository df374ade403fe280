# SPDX-License-Identifier: MIT
# Cross build for aarch64 Linux, run under qemu-aarch64: see cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZU_CROSS_TRIPLE aarch64-linux-gnu)
set(ZU_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
