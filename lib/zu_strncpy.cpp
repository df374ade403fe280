// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] char *strncpy_bytes(char *dst, const char *src, size_t n)
{
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i < n; ++i)
        dst[i] = '\0';
    return dst;
}

#if !ZU_EXACT

// The bytes after a text shorter than n, up to n, are zeros.
void pad(char *dst, size_t copied, size_t n)
{
    if (copied < n)
        zu_memset(dst + copied, 0, n - copied);
}

char *strncpy_sse2(char *dst, const char *src, size_t n)
{
    pad(dst, copy_text_sse2(dst, src, n), n);
    return dst;
}

ZU_AVX2 char *strncpy_avx2(char *dst, const char *src, size_t n)
{
    pad(dst, copy_text_avx2(dst, src, n), n);
    return dst;
}

ZU_AVX512 char *strncpy_avx512(char *dst, const char *src, size_t n)
{
    pad(dst, copy_text_avx512(dst, src, n), n);
    return dst;
}

#endif

} // namespace

/*
 * Writes exactly n bytes to dst: the bytes of src before its terminator, at
 * most n of them, then NULs up to n. No terminator when src has n bytes or
 * more; src is read no further than n bytes. Returns dst.
 */
#if ZU_EXACT
char *zu_strncpy(char *dst, const char *src, size_t n)
{
    return strncpy_bytes(dst, src, n);
}
#else
ZU_DISPATCH(char *, zu_strncpy, (char *dst, const char *src, size_t n), strncpy_sse2, strncpy_avx2,
            strncpy_avx512);
#endif
