// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * A text that ends within the first look is copied on a path whose calls
 * are all tail calls, so that it needs no stack frame; the others go
 * through the copy step.
 */
char *strcpy_vec(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    if (in_page(src, head_width)) [[likely]]
        if (const auto m = head_zeros(src); m != 0) [[likely]]
            return copy_through(dst, src, first_lane_wide(m), dst);
    copy_text(dst, src, unbounded);
    return dst;
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strcpy_bytes(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    size_t i = 0;
    while ((dst[i] = src[i]) != '\0')
        ++i;
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_strcpy.cpp"
#include "each_isa.h"

/*
 * Copies src and its terminator to dst, which holds zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
ZU_ROUTINE(char *, zu_strcpy, (char *dst, const char *src), (dst, src), strcpy_bytes, strcpy_vec);

#endif
