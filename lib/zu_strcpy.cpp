// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// The copy step, out of line, returning dst (through opaque, see fast.h):
// the caller keeps nothing across it.
[[gnu::noinline]] char *copy_whole_text(char *dst, const char *src)
{
    copy_text(dst, src, unbounded);
    return opaque(dst);
}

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
            return copy_to_last(dst, src, first_lane_wide(m), dst);
    return copy_whole_text(dst, src);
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
