// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

#include <cstdint>

namespace
{

[[maybe_unused]] void *revmemcpy(void *dst, const void *src, size_t len)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    for (size_t k = len; k > 0; --k)
        d[k - 1] = s[k - 1];
    return dst;
}

#if !ZU_EXACT

/*
 * Backward copies for a destination that starts inside its source: the
 * chunks run from the top down, each read before any store reaches it. The
 * first and last vectors are read before anything is written and stored
 * last; short blocks take the short copy, which reads them whole first.
 */

ZU_NEVER_INLINE void *copy_long_down_sse2(unsigned char *d, const unsigned char *s, size_t len)
{
    const __m128i head = load16(s), tail = load16(s + len - 16);
    // The aligned chunks below `top`, down to the head's end.
    unsigned char *top = align_down(d + len - 1, 16);
    const unsigned char *const bottom = d + 16;
    const ptrdiff_t back = s - d;
    for (; top - bottom >= 64; top -= 64) {
        const unsigned char *q = top + back;
        const __m128i a = load16(q - 16), b = load16(q - 32), c = load16(q - 48),
                      e = load16(q - 64);
        auto *v = reinterpret_cast<__m128i *>(top);
        _mm_store_si128(v - 1, a), _mm_store_si128(v - 2, b);
        _mm_store_si128(v - 3, c), _mm_store_si128(v - 4, e);
    }
    for (; top > bottom; top -= 16)
        _mm_store_si128(reinterpret_cast<__m128i *>(top) - 1, load16(top + back - 16));
    store16(d + len - 16, tail);
    store16(d, head);
    return d;
}

ZU_AVX2 ZU_NEVER_INLINE void *copy_long_down_avx2(unsigned char *d, const unsigned char *s,
                                                  size_t len)
{
    const __m256i head = load32(s), tail = load32(s + len - 32);
    unsigned char *top = align_down(d + len - 1, 32);
    const unsigned char *const bottom = d + 32;
    const ptrdiff_t back = s - d;
    for (; top - bottom >= 128; top -= 128) {
        const unsigned char *q = top + back;
        const __m256i a = load32(q - 32), b = load32(q - 64), c = load32(q - 96),
                      e = load32(q - 128);
        auto *v = reinterpret_cast<__m256i *>(top);
        _mm256_store_si256(v - 1, a), _mm256_store_si256(v - 2, b);
        _mm256_store_si256(v - 3, c), _mm256_store_si256(v - 4, e);
    }
    for (; top > bottom; top -= 32)
        _mm256_store_si256(reinterpret_cast<__m256i *>(top) - 1, load32(top + back - 32));
    store32(d + len - 32, tail);
    store32(d, head);
    return d;
}

void *memmove_sse2(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_sse2(d, s, len);
    if (gap == 0)
        return dst;
    if (len > 128)
        return copy_long_down_sse2(d, s, len);
    copy_short_sse2(d, s, len);
    return dst;
}

ZU_AVX2 void *memmove_avx2(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_avx2(d, s, len);
    if (gap == 0)
        return dst;
    if (len > 256)
        return copy_long_down_avx2(d, s, len);
    copy_short_avx2(d, s, len);
    return dst;
}

ZU_AVX512 void *memmove_avx512(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    const size_t gap = gap_above(d, s);
    if (gap >= len)
        return copy_forward_avx512(d, s, len);
    if (gap == 0)
        return dst;
    if (len > 256)
        return copy_long_down_avx2(d, s, len);
    copy_short_avx512(d, s, len);
    return dst;
}

#endif

} // namespace

/*
 * Copies len bytes from src to dst; overlapping blocks end with dst holding
 * src's former bytes, and dst == src writes nothing. Returns dst; absent,
 * with nothing written, when either is absent.
 */
#if ZU_EXACT
void *zu_memmove(void *dst, const void *src, size_t len)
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
#else
ZU_DISPATCH(void *, zu_memmove, (void *dst, const void *src, size_t len), memmove_sse2,
            memmove_avx2, memmove_avx512);
#endif
