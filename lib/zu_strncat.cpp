// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] char *strncat_bytes(char *dst, const char *src, size_t n)
{
    char *end = dst + zu_strlen(dst);
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        end[i] = src[i];
    end[i] = '\0';
    return dst;
}

#if !ZU_EXACT

char *strncat_sse2(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_sse2(end, src, n)] = '\0';
    return dst;
}

ZU_AVX2 char *strncat_avx2(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_avx2(end, src, n)] = '\0';
    return dst;
}

ZU_AVX512 char *strncat_avx512(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_avx512(end, src, n)] = '\0';
    return dst;
}

#endif

} // namespace

/*
 * Appends at most n bytes of src to the text in dst, then a terminator, also
 * when n is 0. src is read no further than n bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
#if ZU_EXACT
char *zu_strncat(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    return strncat_bytes(dst, src, n);
}
#else
ZU_DISPATCH(char *, zu_strncat, (char *dst, const char *src, size_t n), strncat_sse2, strncat_avx2,
            strncat_avx512);
#endif
