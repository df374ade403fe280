#include "zu.h"

/*
 * Copies bytes from src to dst, forward, until it has copied a byte equal to
 * the low eight bits of c or len bytes. Returns the byte of dst just after
 * the copied stop byte; absent when there was none or dst or src is absent.
 */
void *zu_memccpy(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    const auto stop = static_cast<unsigned char>(c);
    for (size_t i = 0; i < len; ++i)
        if ((d[i] = s[i]) == stop)
            return d + i + 1;
    return nullptr;
}
