#include "zu.h"

/*
 * Copies src and its terminator to dst, which holds zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
char *zu_strcpy(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    size_t i = 0;
    while ((dst[i] = src[i]) != '\0')
        ++i;
    return dst;
}
