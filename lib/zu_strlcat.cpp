// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * The length of the text in s bounded by limit, above 0: the vectors read
 * end with the one holding its terminator or byte limit - 1, so that a text
 * in a buffer shorter than limit is read no further than its page.
 */
size_t bounded_length(const char *s, size_t limit)
{
    const size_t skip = misalignment(s, width);
    if (in_page(s, width)) [[likely]] {
        if (const mask m = zeros(loadu(s)); m != 0 || limit <= width) [[likely]]
            return text_end(m, 0, limit);
    } else if (const mask m = drop_lanes(zeros(load(s - skip)), skip);
               m != 0 || limit <= width - skip) {
        return text_end(m, 0, limit);
    }
    for (const char *p = s - skip + width;; p += width) {
        const auto done = static_cast<size_t>(p - s);
        if (const mask m = zeros(load(p)); m != 0 || limit - done <= width)
            return text_end(m, done, limit);
    }
}

// Destination texts of up to this many bytes are read a byte at a time.
constexpr size_t short_used = 8;

/*
 * The length of the text in dst bounded by size. Its first bytes are read
 * one by one: a destination text is often short and just written, and a
 * wide load of bytes just written waits for their stores to complete, where
 * a byte's load takes the byte from its store. (The C library's strlcat,
 * where there is one, is such a byte loop; strcat and strncat, which race
 * vector scans, look at the first byte alone: end_of_text.)
 */
size_t used_length(const char *dst, size_t size)
{
    const size_t first = size < short_used ? size : short_used;
    for (size_t i = 0; i < first; ++i)
        if (dst[i] == '\0')
            return i;
    if (size == first)
        return size;
    return first + bounded_length(dst + first, size - first);
}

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
    const size_t used = used_length(dst, size);
    if (used == size)
        return size + zu_strlen(src);
    const size_t room = size - used - 1;
    char *const end = copy_text(dst + used, src, room);
    *end = '\0';
    return used + source_length(src, static_cast<size_t>(end - (dst + used)), room);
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
