# SPDX-License-Identifier: MIT
# The program of zu.hpp's owners, built as C++17 and as C++20 against zu::zu
# (targets ${OWNERS_PREFIX}owners_cxx17 and ${OWNERS_PREFIX}owners_cxx20).
find_package(Threads REQUIRED)
foreach(standard 17 20)
  set(owners ${OWNERS_PREFIX}owners_cxx${standard})
  add_executable(${owners} ${CMAKE_CURRENT_LIST_DIR}/consumer_owners.cpp)
  set_target_properties(${owners} PROPERTIES
    CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(${owners} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  target_link_libraries(${owners} PRIVATE zu::zu Threads::Threads)
endforeach()
