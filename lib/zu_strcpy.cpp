// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] char *strcpy_bytes(char *dst, const char *src)
{
    size_t i = 0;
    while ((dst[i] = src[i]) != '\0')
        ++i;
    return dst;
}

#if !ZU_EXACT

// No bound: the copy stops only at the terminator.
constexpr size_t unbounded = ~size_t{0};

char *strcpy_sse2(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    dst[copy_text_sse2(dst, src, unbounded)] = '\0';
    return dst;
}

ZU_AVX2 char *strcpy_avx2(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    dst[copy_text_avx2(dst, src, unbounded)] = '\0';
    return dst;
}

ZU_AVX512 char *strcpy_avx512(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    dst[copy_text_avx512(dst, src, unbounded)] = '\0';
    return dst;
}

#endif

} // namespace

/*
 * Copies src and its terminator to dst, which holds zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
#if ZU_EXACT
char *zu_strcpy(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    return strcpy_bytes(dst, src);
}
#else
ZU_DISPATCH(char *, zu_strcpy, (char *dst, const char *src), strcpy_sse2, strcpy_avx2,
            strcpy_avx512);
#endif
