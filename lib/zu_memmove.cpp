// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * Copies n > 2 * width bytes backward, for a destination that starts inside
 * its source: the aligned destination vectors run from the top down, four
 * at a time, each read before any store reaches it. The first and last
 * vector are read before anything is written and stored last.
 */
ZU_NEVER_INLINE void *copy_long_down(char *d, const char *s, size_t n)
{
    const vec head = loadu(s), tail = loadu(s + n - width);
    // The aligned vectors below `top`, down to the head's end.
    char *top = align_down(d + n - 1, width);
    const char *const bottom = d + width;
    const ptrdiff_t back = s - d;
    for (; top - bottom >= static_cast<ptrdiff_t>(4 * width); top -= 4 * width) {
        const char *const q = top + back - 4 * width;
        put4<false>(top - 4 * width, loadu(q), loadu(q + width), loadu(q + 2 * width),
                    loadu(q + 3 * width));
    }
    for (; top > bottom; top -= width)
        store(top - width, loadu(top + back - width));
    storeu(d + n - width, tail);
    storeu(d, head);
    return opaque(d);
}

/*
 * A short block, up to short_copy_max bytes, is read whole before the first
 * store, which is right in either direction: it is copied without a test of
 * the direction, which programs that move blocks both ways would pay a
 * misprediction for. Only long blocks go down when they must.
 */
void *memmove_vec(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *const d = static_cast<char *>(dst);
    const auto *const s = static_cast<const char *>(src);
    if (len - 1 < short_copy && d != s) [[likely]]
        return copy_upto_32(d, s, len, d);
    if (len <= short_copy_max) {
        if (len > short_copy && d != s)
            copy_past_32(d, s, len);
        return dst;
    }
    const size_t gap = gap_above(dst, src);
    if (gap >= len) [[likely]]
        return copy_long(d, s, len);
    if (gap == 0)
        return dst;
    return copy_long_down(d, s, len);
}

#else

#include "fast.h"
#include "zu.h"

#include <cstdint>

namespace
{

void *revmemcpy(void *dst, const void *src, size_t len)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    for (size_t k = len; k > 0; --k)
        d[k - 1] = s[k - 1];
    return dst;
}

void *memmove_bytes(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    const auto d = reinterpret_cast<std::uintptr_t>(dst);
    const auto s = reinterpret_cast<std::uintptr_t>(src);
    // A forward copy is safe whenever the destination starts below the source.
    if (d < s)
        zu_memcpy(dst, src, len);
    else if (d > s)
        revmemcpy(dst, src, len);
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_memmove.cpp"
#include "each_isa.h"

/*
 * Copies len bytes from src to dst; overlapping blocks end with dst holding
 * src's former bytes, and dst == src writes nothing. Returns dst; absent,
 * with nothing written, when either is absent.
 */
ZU_ROUTINE(void *, zu_memmove, (void *dst, const void *src, size_t len), (dst, src, len),
           memmove_bytes, memmove_vec);

#endif
