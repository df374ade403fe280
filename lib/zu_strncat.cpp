// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

char *strncat_vec(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    *copy_text(end_of_text(dst), src, n) = '\0';
    return dst;
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strncat_bytes(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        end[i] = src[i];
    end[i] = '\0';
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_strncat.cpp"
#include "each_isa.h"

/*
 * Appends at most n bytes of src to the text in dst, then a terminator, also
 * when n is 0. src is read no further than n bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
ZU_ROUTINE(char *, zu_strncat, (char *dst, const char *src, size_t n), (dst, src, n), strncat_bytes,
           strncat_vec);

#endif
