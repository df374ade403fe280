#include "zu.h"

/*
 * Returns the first of the len bytes of b equal to the low eight bits of c;
 * absent when there is none or b is absent.
 */
void *zu_memchr(const void *b, int c, size_t len)
{
    if (b == nullptr)
        return nullptr;
    const unsigned char *p = static_cast<const unsigned char *>(b);
    const auto wanted = static_cast<unsigned char>(c);
    for (size_t i = 0; i < len; ++i)
        if (p[i] == wanted)
            return const_cast<unsigned char *>(p + i);
    return nullptr;
}
