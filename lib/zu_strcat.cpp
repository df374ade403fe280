// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

char *strcat_vec(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    copy_text(end_of_text(dst), src, unbounded);
    return dst;
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strcat_bytes(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    zu_strcpy(dst + zu_strlen(dst), src);
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_strcat.cpp"
#include "each_isa.h"

/*
 * Appends src and a terminator to the text in dst, which holds
 * zu_strlen(dst) + zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
ZU_ROUTINE(char *, zu_strcat, (char *dst, const char *src), (dst, src), strcat_bytes, strcat_vec);

#endif
