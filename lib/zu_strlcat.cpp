#include "zu.h"

/*
 * Appends src to the text in dst, a buffer of size bytes, writing nothing at
 * or past index size and terminating whenever it writes. Reads at most size
 * bytes of dst. Returns the length of the text it tried to create: the
 * length of dst bounded by size, plus zu_strlen(src).
 */
size_t zu_strlcat(char *dst, const char *src, size_t size)
{
    size_t used = 0;
    while (used < size && dst[used] != '\0')
        ++used;
    const size_t srclen = zu_strlen(src);
    if (used == size)
        return size + srclen;
    const size_t room = size - used - 1;
    const size_t copied = srclen < room ? srclen : room;
    zu_memcpy(dst + used, src, copied);
    dst[used + copied] = '\0';
    return used + srclen;
}
