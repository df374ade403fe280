#include "zu.h"

/*
 * Copies len bytes from src to dst strictly forward, each byte read just
 * before it is written, so overlapping blocks have a defined result.
 * Returns dst; absent, with nothing written, when either is absent.
 */
void *zu_memcpy(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < len; ++i)
        d[i] = s[i];
    return dst;
}
