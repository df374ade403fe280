// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * Fills the n bytes of dst from end on with zeros and returns dst (through
 * opaque, see fast.h). Out of line, so that the kernel makes no call but a
 * tail call: a call with vectors about would make it realign its stack on
 * every path.
 */
[[gnu::noinline]] char *pad(char *dst, char *end, size_t n)
{
    zu_memset(end, 0, static_cast<size_t>(dst + n - end));
    return opaque(dst);
}

// The copy step, then the padding; out of line, so that the short path,
// which reaches it by a tail call, needs no stack frame.
[[gnu::noinline]] char *copy_and_pad(char *dst, const char *src, size_t n)
{
    char *const end = copy_text(dst, src, n);
    if (end != dst + n)
        return pad(dst, end, n);
    return dst;
}

/*
 * The bytes after a text shorter than n, up to n, are zeros. Where n is at
 * most 32 and the text ends within the first look, the likely case, the n
 * bytes are zeroed and the text copied over them, each without a branch on
 * its length (fast.h).
 */
char *strncpy_vec(char *dst, const char *src, size_t n)
{
    if (n - 1 < head_width && in_page(src, head_width)) [[likely]] {
        const size_t end = text_end(head_zeros(src), 0, n);
        fill_upto_32(dst, 0, n);
        if (end == 0)
            return dst;
        return copy_upto_32(dst, src, end, dst);
    }
    return copy_and_pad(dst, src, n);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strncpy_bytes(char *dst, const char *src, size_t n)
{
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i < n; ++i)
        dst[i] = '\0';
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_strncpy.cpp"
#include "each_isa.h"

/*
 * Writes exactly n bytes to dst: the bytes of src before its terminator, at
 * most n of them, then NULs up to n. No terminator when src has n bytes or
 * more; src is read no further than n bytes. Returns dst.
 */
ZU_ROUTINE(char *, zu_strncpy, (char *dst, const char *src, size_t n), (dst, src, n), strncpy_bytes,
           strncpy_vec);

#endif
