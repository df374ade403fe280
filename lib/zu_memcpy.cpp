// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] void copy_bytes(unsigned char *d, const unsigned char *s, size_t len)
{
    for (size_t i = 0; i < len; ++i)
        d[i] = s[i];
}

#if !ZU_EXACT

/*
 * The forward byte copy onto a destination that starts gap bytes into its
 * source (0 < gap < len) repeats the first gap bytes of the source. Steps
 * of at most gap bytes, each read after the step before it was written, give
 * the same bytes; the last step is moved back to end at len, and reads only
 * bytes already final. Returns d.
 */
ZU_NEVER_INLINE void *copy_repeating(unsigned char *d, const unsigned char *s, size_t len,
                                     size_t gap)
{
    size_t i = 0;
    if (gap >= 16) {
        for (; len - i >= 16; i += 16)
            store16(d + i, load16(s + i));
        if (i < len)
            store16(d + len - 16, load16(s + len - 16));
    } else if (gap >= 8) {
        for (; len - i >= 8; i += 8)
            *reinterpret_cast<unaligned_u64 *>(d + i) =
                *reinterpret_cast<const unaligned_u64 *>(s + i);
        if (i < len)
            *reinterpret_cast<unaligned_u64 *>(d + len - 8) =
                *reinterpret_cast<const unaligned_u64 *>(s + len - 8);
    } else {
        copy_bytes(d, s, len);
    }
    return d;
}

void *memcpy_sse2(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_sse2(d, s, len);
    return gap != 0 ? copy_repeating(d, s, len, gap) : dst;
}

ZU_AVX2 void *memcpy_avx2(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_avx2(d, s, len);
    return gap != 0 ? copy_repeating(d, s, len, gap) : dst;
}

ZU_AVX512 void *memcpy_avx512(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_avx512(d, s, len);
    return gap != 0 ? copy_repeating(d, s, len, gap) : dst;
}

#endif

} // namespace

/*
 * Copies len bytes from src to dst strictly forward, as if each byte were
 * read just before it is written, so overlapping blocks have a defined
 * result. Returns dst; absent, with nothing written, when either is absent.
 */
#if ZU_EXACT
void *zu_memcpy(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    copy_bytes(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src), len);
    return dst;
}
#else
ZU_DISPATCH(void *, zu_memcpy, (void *dst, const void *src, size_t len), memcpy_sse2, memcpy_avx2,
            memcpy_avx512);
#endif
