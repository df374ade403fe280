#include "zu.h"

/*
 * Appends src and a terminator to the text in dst, which holds
 * zu_strlen(dst) + zu_strlen(src) + 1 bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
char *zu_strcat(char *dst, const char *src)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    zu_strcpy(dst + zu_strlen(dst), src);
    return dst;
}
