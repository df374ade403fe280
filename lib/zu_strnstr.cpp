// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

char *strnstr_vec(const char *haystack, const char *needle, size_t len)
{
    return search_within<true>(haystack, needle, len);
}

#else

#include "two_way.h"
#include "zu.h"

namespace
{

char *strnstr_bytes(const char *haystack, const char *needle, size_t len)
{
    return search_bytes(haystack, needle, len);
}

} // namespace

#define ZU_FAMILY_STEPS "two_way.h"
#define ZU_KERNELS "zu_strnstr.cpp"
#include "each_isa.h"

/*
 * Returns where the first occurrence of needle that lies wholly within the
 * first len bytes of haystack begins; haystack itself for an empty needle.
 * Absent when there is none or either is absent. Reads no byte of haystack
 * at or past index len, nor past its terminator.
 */
ZU_ROUTINE(char *, zu_strnstr, (const char *haystack, const char *needle, size_t len),
           (haystack, needle, len), strnstr_bytes, strnstr_vec);

#endif
