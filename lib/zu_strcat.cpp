// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

#if !ZU_EXACT

// No bound: the copy stops only at the terminator.
constexpr size_t unbounded = ~size_t{0};

char *strcat_sse2(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_sse2(end, src, unbounded)] = '\0';
    return dst;
}

ZU_AVX2 char *strcat_avx2(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_avx2(end, src, unbounded)] = '\0';
    return dst;
}

ZU_AVX512 char *strcat_avx512(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    end[copy_text_avx512(end, src, unbounded)] = '\0';
    return dst;
}

#endif

} // namespace

/*
 * Appends src and a terminator to the text in dst, which holds
 * zu_strlen(dst) + zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
#if ZU_EXACT
char *zu_strcat(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    zu_strcpy(dst + zu_strlen(dst), src);
    return dst;
}
#else
ZU_DISPATCH(char *, zu_strcat, (char *dst, const char *src), strcat_sse2, strcat_avx2,
            strcat_avx512);
#endif
