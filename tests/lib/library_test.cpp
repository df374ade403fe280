// SPDX-License-Identifier: MIT
// What the library says of itself: its version, and the vector set its
// load-time choice took for this process.
#include "zu.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(Library, VersionIsTheProjectsOwn)
{
    EXPECT_STREQ(zu_version(), ZU_TESTED_VERSION);
}

// The set the documented choice gives on this processor, for a library whose
// choice stops at the level `cap` (3: every set), outside valgrind.
std::string expected_set([[maybe_unused]] int cap)
{
#if ZU_TESTED_EXACT
    return "bytes";
#elif defined(__x86_64__)
    __builtin_cpu_init();
    if (cap >= 3 && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return "avx512";
    if (cap >= 2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
        return "avx2";
    return "sse2";
#elif defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") ? "sse2" : "bytes";
#elif defined(__aarch64__) && !defined(__AARCH64EB__)
    return "neon";
#else
    return "bytes";
#endif
}

TEST(Library, VectorSetIsTheOneForThisProcessor)
{
    const std::string chosen = zu_vector_set();
    // The library's own test builds under valgrind use the byte loops alone
    // (and say "bytes"); a build with kernels says so under valgrind.
    if (chosen == "bytes (valgrind)")
        GTEST_SKIP() << "under valgrind";
    EXPECT_EQ(chosen, expected_set(ZU_TESTED_ISA_LEVEL));
}

} // namespace
