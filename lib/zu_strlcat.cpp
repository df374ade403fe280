// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * The length of src, of which a copy into room bytes took the first copied:
 * src is measured past them only when the copy filled the room, since a
 * shorter copy stopped at its terminator, and the byte after them is looked
 * at first, as a text that just fits is common.
 */
size_t source_length(const char *src, size_t copied, size_t room)
{
    if (copied < room || src[copied] == '\0')
        return copied;
    return copied + zu_strlen(src + copied);
}

size_t strlcat_vec(char *dst, const char *src, size_t size)
{
    if (src == nullptr)
        src = ""; // measured as 0 bytes, an absent source appends nothing
    char *const start = end_of_text(dst, size);
    const auto used = static_cast<size_t>(start - dst);
    if (used == size)
        return size + zu_strlen(src);
    const size_t room = size - used - 1;
    char *const end = copy_text(start, src, room);
    *end = '\0';
    return used + source_length(src, static_cast<size_t>(end - start), room);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

size_t strlcat_bytes(char *dst, const char *src, size_t size)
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

} // namespace

#define ZU_KERNELS "zu_strlcat.cpp"
#include "each_isa.h"

/*
 * Appends src to the text in dst, a buffer of size bytes, writing nothing at
 * or past index size and terminating whenever it writes. Reads at most size
 * bytes of dst. Returns the length of the text it tried to create: the
 * length of dst bounded by size, plus zu_strlen(src). An absent src is
 * measured as 0 bytes and acts as the empty text.
 */
ZU_ROUTINE(size_t, zu_strlcat, (char *dst, const char *src, size_t size), (dst, src, size),
           strlcat_bytes, strlcat_vec);

#endif
