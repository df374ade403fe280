#include "zu.h"

/*
 * Compares the first len bytes of two blocks, bytes taken as signed 8-bit
 * values; reads nothing when len is 0. Returns 0 when they are equal, else
 * the difference of the first differing pair (-255..255).
 */
int zu_memcmp(const void *b1, const void *b2, size_t len)
{
    const signed char *p1 = static_cast<const signed char *>(b1);
    const signed char *p2 = static_cast<const signed char *>(b2);
    for (size_t i = 0; i < len; ++i)
        if (p1[i] != p2[i])
            return p1[i] - p2[i];
    return 0;
}
