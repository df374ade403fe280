#include "zu.h"

/*
 * Appends at most n bytes of src to the text in dst, then a terminator, also
 * when n is 0. src is read no further than n bytes.
 * Returns dst; absent, with nothing written, when either is absent.
 */
char *zu_strncat(char *dst, const char *src, size_t n)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    char *end = dst + zu_strlen(dst);
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        end[i] = src[i];
    end[i] = '\0';
    return dst;
}
