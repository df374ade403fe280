// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * Short fills store a vector or two from each end, overlapping in the
 * middle. Long fills store the first and last vector unaligned and the
 * aligned vectors between them four at a time, and are reached by a tail
 * call (see fast.h).
 */

// A fill only writes, so ordinary stores stay the faster up to about the
// size of a common last-level cache, four times the copies' threshold.
inline constexpr size_t fill_streaming_threshold = 4 * streaming_threshold;

// Fills n bytes, k * width <= n <= 2 * k * width, with k vectors from each end.
template <size_t k> ZU_INLINE void fill_ends(char *p, vec v, size_t n)
{
#pragma GCC unroll 8
    for (size_t i = 0; i < k; ++i)
        storeu(p + i * width, v), storeu(p + n - (k - i) * width, v);
}

// Fills the aligned vectors from p up to last, four at a time while four fit.
template <bool streaming> ZU_INLINE void fill_chunks(char *p, const char *last, vec v)
{
    for (; last - p >= static_cast<ptrdiff_t>(4 * width); p += 4 * width)
        put4<streaming>(p, v, v, v, v);
    if constexpr (streaming)
        end_streams();
    for (; p < last; p += width)
        store(p, v);
}

// n > 2 * width.
ZU_NEVER_INLINE void *fill_long(char *p, int c, size_t n)
{
    const vec v = splat(static_cast<char>(c));
    char *const last = p + n - width;
    storeu(p, v);
    if (n >= fill_streaming_threshold)
        fill_chunks<true>(align_down(p + width, width), last, v);
    else
        fill_chunks<false>(align_down(p + width, width), last, v);
    storeu(last, v);
    return opaque(p);
}

/*
 * Fills of up to short_fill bytes, the likely ones, run straight down from
 * the entry with 16-byte stores and no branch on their length (see fast.h);
 * the others are out of the way, behind a tail call, so that no wider vector
 * is about on the short path.
 */
constexpr size_t short_fill = 32;

// A template, so that fill_under_width, which only the sets with vectors
// wider than short_fill have, is named only where it is used.
template <class Byte> ZU_NEVER_INLINE void *fill_more(Byte *p, int c, size_t len)
{
    if (len > 4 * width) [[unlikely]]
        return fill_long(p, c, len);
    const vec v = splat(static_cast<char>(c));
    if constexpr (width > short_fill) {
        if (len < width) {
            fill_under_width(p, v, len);
            return opaque(p);
        }
    }
    if (len == 0)
        return opaque(p);
    if (len <= 2 * width)
        fill_ends<1>(p, v, len);
    else
        fill_ends<2>(p, v, len);
    return opaque(p);
}

void *memset_vec(void *b, int c, size_t len)
{
    auto *p = static_cast<char *>(b);
    if (len - 1 < short_fill) [[likely]] {
        fill_upto_32(p, c, len);
        return b;
    }
    return fill_more(p, c, len);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

void *memset_bytes(void *b, int c, size_t len)
{
    auto *p = static_cast<unsigned char *>(b);
    for (size_t i = 0; i < len; ++i)
        p[i] = static_cast<unsigned char>(c);
    return b;
}

} // namespace

#define ZU_KERNELS "zu_memset.cpp"
#include "each_isa.h"

/*
 * Writes the low eight bits of c to the first len bytes of b, which must
 * hold that many; len 0 writes nothing.
 * Returns b.
 */
ZU_ROUTINE(void *, zu_memset, (void *b, int c, size_t len), (b, c, len), memset_bytes, memset_vec);

#endif
