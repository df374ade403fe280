# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers, run under
# Wine. The posix thread model: GoogleTest needs std::thread and std::mutex,
# which the win32 model lacks. GoogleTest is built from Debian's sources
# (/usr/src/googletest) inside the build, as no target package exists.
# Wine keeps its prefix in WINEPREFIX: scripts/test.sh makes one under the
# build directory once, before the tests run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZU_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZU_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZU_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZU_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages may also come from a prefix on the host, which is where the
# consumer tests install zu.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(ZU_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# Through wine_run.sh, which lists a test program's tests again when Wine
# fails to start it.
set(CMAKE_CROSSCOMPILING_EMULATOR /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${ZU_WINE})
