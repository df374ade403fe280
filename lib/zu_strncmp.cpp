// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

int strncmp_vec(const char *s1, const char *s2, uint32_t n)
{
    return n == 0 ? 0 : compare_texts(s1, s2, n);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

int strncmp_bytes(const char *s1, const char *s2, uint32_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s1[i] != s2[i])
            return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
        if (s1[i] == '\0')
            return 0;
    }
    return 0;
}

} // namespace

#define ZU_KERNELS "zu_strncmp.cpp"
#include "each_isa.h"

/*
 * Compares at most n bytes of two texts as zu_strcmp does; reads neither
 * text when n is 0. Returns 0 when those bytes are equal, else the signed
 * difference of the first differing pair.
 */
ZU_ROUTINE(int, zu_strncmp, (const char *s1, const char *s2, uint32_t n), (s1, s2, n),
           strncmp_bytes, strncmp_vec);

#endif
