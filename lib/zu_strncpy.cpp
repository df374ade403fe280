#include "zu.h"

/*
 * Writes exactly n bytes to dst: the bytes of src before its terminator, at
 * most n of them, then NULs up to n. No terminator when src has n bytes or
 * more; src is read no further than n bytes. Returns dst.
 */
char *zu_strncpy(char *dst, const char *src, size_t n)
{
    size_t i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i < n; ++i)
        dst[i] = '\0';
    return dst;
}
