#include "zu.h"

/*
 * Writes the low eight bits of c to the first len bytes of b.
 * Returns b.
 */
void *zu_memset(void *b, int c, size_t len)
{
    unsigned char *p = static_cast<unsigned char *>(b);
    const auto byte = static_cast<unsigned char>(c);
    for (size_t i = 0; i < len; ++i)
        p[i] = byte;
    return b;
}
