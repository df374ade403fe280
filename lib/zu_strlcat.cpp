// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] size_t strlcat_bytes(char *dst, const char *src, size_t size)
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

#if !ZU_EXACT

/*
 * Terminates the copied bytes and returns the length of the text the caller
 * tried to create; src is measured past the copied bytes only when the copy
 * filled the room, since a shorter copy stopped at its terminator, and the
 * byte after them is looked at first, as a text that just fits is common.
 */
size_t finish(char *dst, size_t used, const char *src, size_t room, size_t copied)
{
    dst[used + copied] = '\0';
    if (copied < room || src[copied] == '\0')
        return used + copied;
    return used + copied + zu_strlen(src + copied);
}

/*
 * Whether dst is an empty text, read as one byte: appending to an empty
 * buffer is common, and a wide load of a byte just written would wait for
 * that store to complete.
 */
bool first_is_end(const char *dst, size_t size)
{
    return size != 0 && dst[0] == '\0';
}

// The length of s bounded by limit, from aligned chunks, none past the one
// holding the terminator or byte limit - 1; nothing is read when limit is 0.

size_t bounded_length_sse2(const char *s, size_t limit)
{
    if (limit == 0)
        return 0;
    const __m128i zero = _mm_setzero_si128();
    const char *p = align_down(s, 16);
    uint32_t mask = eq_mask16(p, zero) >> misalignment(s, 16);
    size_t start = 0;                       // offset in s that bit 0 of mask is for
    size_t next = 16 - misalignment(s, 16); // offset of the next chunk
    for (; mask == 0 && next < limit; next += 16) {
        start = next;
        mask = eq_mask16(p += 16, zero);
    }
    return text_end(mask, start, limit);
}

ZU_AVX2 size_t bounded_length_avx2(const char *s, size_t limit)
{
    if (limit == 0)
        return 0;
    const __m256i zero = _mm256_setzero_si256();
    const char *p = align_down(s, 32);
    uint32_t mask = eq_mask32(p, zero) >> misalignment(s, 32);
    size_t start = 0;
    size_t next = 32 - misalignment(s, 32);
    for (; mask == 0 && next < limit; next += 32) {
        start = next;
        mask = eq_mask32(p += 32, zero);
    }
    return text_end(mask, start, limit);
}

ZU_AVX512 size_t bounded_length_avx512(const char *s, size_t limit)
{
    if (limit == 0)
        return 0;
    const __m512i zero = _mm512_setzero_si512();
    const char *p = align_down(s, 64);
    uint64_t mask = eq_mask64(p, zero) >> misalignment(s, 64);
    size_t start = 0;
    size_t next = 64 - misalignment(s, 64);
    for (; mask == 0 && next < limit; next += 64) {
        start = next;
        mask = eq_mask64(p += 64, zero);
    }
    return text_end(mask, start, limit);
}

// An absent source is appended as the empty text, as zu_strlen measures it.
const char *text_or_empty(const char *src)
{
    return src != nullptr ? src : "";
}

size_t strlcat_sse2(char *dst, const char *src, size_t size)
{
    src = text_or_empty(src);
    const size_t used = first_is_end(dst, size) ? 0 : bounded_length_sse2(dst, size);
    if (used == size)
        return size + zu_strlen(src);
    const size_t room = size - used - 1;
    return finish(dst, used, src, room, copy_text_sse2(dst + used, src, room));
}

ZU_AVX2 size_t strlcat_avx2(char *dst, const char *src, size_t size)
{
    src = text_or_empty(src);
    const size_t used = first_is_end(dst, size) ? 0 : bounded_length_avx2(dst, size);
    if (used == size)
        return size + zu_strlen(src);
    const size_t room = size - used - 1;
    return finish(dst, used, src, room, copy_text_avx2(dst + used, src, room));
}

ZU_AVX512 size_t strlcat_avx512(char *dst, const char *src, size_t size)
{
    src = text_or_empty(src);
    const size_t used = first_is_end(dst, size) ? 0 : bounded_length_avx512(dst, size);
    if (used == size)
        return size + zu_strlen(src);
    const size_t room = size - used - 1;
    return finish(dst, used, src, room, copy_text_avx512(dst + used, src, room));
}

#endif

} // namespace

/*
 * Appends src to the text in dst, a buffer of size bytes, writing nothing at
 * or past index size and terminating whenever it writes. Reads at most size
 * bytes of dst. Returns the length of the text it tried to create: the
 * length of dst bounded by size, plus zu_strlen(src).
 */
#if ZU_EXACT
size_t zu_strlcat(char *dst, const char *src, size_t size)
{
    return strlcat_bytes(dst, src, size);
}
#else
ZU_DISPATCH(size_t, zu_strlcat, (char *dst, const char *src, size_t size), strlcat_sse2,
            strlcat_avx2, strlcat_avx512);
#endif
