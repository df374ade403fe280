// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

int strcmp_vec(const char *s1, const char *s2)
{
    return compare_texts(s1, s2, no_bound);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

int strcmp_bytes(const char *s1, const char *s2)
{
    size_t i = 0;
    while (s1[i] == s2[i] && s1[i] != '\0')
        ++i;
    return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
}

} // namespace

#define ZU_KERNELS "zu_strcmp.cpp"
#include "each_isa.h"

/*
 * Compares two present texts byte by byte, bytes taken as signed 8-bit
 * values. Returns 0 when they are equal, else the first differing byte of s1
 * minus that of s2 (-255..255).
 */
ZU_ROUTINE(int, zu_strcmp, (const char *s1, const char *s2), (s1, s2), strcmp_bytes, strcmp_vec);

#endif
