// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

char *strstr_vec(const char *haystack, const char *needle)
{
    return search_within<false>(haystack, needle, SIZE_MAX);
}

#else

#include "two_way.h"
#include "zu.h"

namespace
{

char *strstr_bytes(const char *haystack, const char *needle)
{
    return search_bytes(haystack, needle, SIZE_MAX);
}

} // namespace

#define ZU_FAMILY_STEPS "two_way.h"
#define ZU_KERNELS "zu_strstr.cpp"
#include "each_isa.h"

/*
 * Returns where the first occurrence of needle begins in haystack; haystack
 * itself for an empty needle; absent when there is none or either is absent.
 * Reads no byte of haystack past its terminator.
 */
ZU_ROUTINE(char *, zu_strstr, (const char *haystack, const char *needle), (haystack, needle),
           strstr_bytes, strstr_vec);

#endif
