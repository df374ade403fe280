// SPDX-License-Identifier: MIT
// Seam over write for the tests of descriptor output.
//
// The test binary is linked with -Wl,--wrap=write, so each write the library
// makes passes through __wrap_write, which notes the descriptor and the byte
// count of the call before making it.
#ifndef ZU_TESTS_LIB_COUNT_WRITE_H
#define ZU_TESTS_LIB_COUNT_WRITE_H

#include <cstddef>
#include <vector>

namespace zu_test
{

struct WriteCall {
    int fd;
    std::size_t count;
};

void start_write_log();
std::vector<WriteCall> stop_write_log();

template <class Body> std::vector<WriteCall> log_writes(Body &&body)
{
    start_write_log();
    body();
    return stop_write_log();
}

} // namespace zu_test

#endif
