// SPDX-License-Identifier: MIT
// Seam over malloc and free for the tests that exhaust memory.
//
// The test binary is linked with -Wl,--wrap=malloc,--wrap=free against the
// static library, so every malloc and free the library makes goes through
// __wrap_malloc and __wrap_free. Outside an armed window they only pass the
// call on; inside one they can answer null and they note each block handed
// out, so a test can tell which blocks are still held after the call.
#ifndef ZU_TESTS_LIB_FAIL_MALLOC_H
#define ZU_TESTS_LIB_FAIL_MALLOC_H

#include <cstddef>
#include <vector>

namespace zu_test
{

enum class Failure {
    none,       // every call is served
    nth_only,   // the nth call answers null, later calls are served again
    nth_onward, // the nth call and every later one answer null
};

struct AllocPlan {
    Failure failure = Failure::none;
    std::size_t nth = 0; // counted from 1
};

struct AllocRecord {
    std::size_t calls = 0;          // malloc calls made while armed
    std::size_t refused = 0;        // of which were answered null
    std::vector<std::size_t> sizes; // sizes asked, in order, refused ones included
};

void arm_malloc(AllocPlan plan);
AllocRecord disarm_malloc();

// Blocks handed out during the last armed window and not freed since.
std::size_t live_blocks();
// True when the last window handed out more blocks than the seam can follow;
// live_blocks() is then meaningless.
bool lost_track();

template <class Body> AllocRecord watch_malloc(AllocPlan plan, Body &&body)
{
    arm_malloc(plan);
    body();
    return disarm_malloc();
}

template <class Body> AllocRecord watch_malloc(Body &&body)
{
    return watch_malloc(AllocPlan{}, static_cast<Body &&>(body));
}

} // namespace zu_test

#endif
