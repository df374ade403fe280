// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] void fill_bytes(unsigned char *p, unsigned char byte, size_t len)
{
    for (size_t i = 0; i < len; ++i)
        p[i] = byte;
}

#if !ZU_EXACT

// Fills n < 16 bytes with two overlapping words.
ZU_INLINE void fill_under_16(unsigned char *p, unsigned char byte, size_t n)
{
    const uint64_t word = uint64_t{0x0101010101010101} * byte;
    if (n >= 8) {
        *reinterpret_cast<unaligned_u64 *>(p) = word;
        *reinterpret_cast<unaligned_u64 *>(p + n - 8) = word;
    } else if (n >= 4) {
        *reinterpret_cast<unaligned_u32 *>(p) = static_cast<uint32_t>(word);
        *reinterpret_cast<unaligned_u32 *>(p + n - 4) = static_cast<uint32_t>(word);
    } else if (n >= 2) {
        *reinterpret_cast<unaligned_u16 *>(p) = static_cast<uint16_t>(word);
        *reinterpret_cast<unaligned_u16 *>(p + n - 2) = static_cast<uint16_t>(word);
    } else if (n == 1) {
        *p = byte;
    }
}

/*
 * Short fills store a few vectors from the two ends, overlapping in the
 * middle; the tests halve the sizes, so that each size takes few branches.
 * Long fills store the first and last vector unaligned and the aligned
 * vectors between them four at a time, and are reached by a tail call (see
 * fast.h). Unlike copies, fills run faster with 64-byte vectors.
 */

// A fill only writes, so ordinary stores stay the faster up to about the
// size of a common last-level cache, four times the copies' threshold.
constexpr size_t fill_streaming_threshold = 4 * streaming_threshold;

template <bool streaming>
void fill_chunks_sse2(unsigned char *p, const unsigned char *last, __m128i v)
{
    for (; last - p >= 64; p += 64) {
        auto *w = reinterpret_cast<__m128i *>(p);
        if constexpr (streaming) {
            _mm_stream_si128(w, v), _mm_stream_si128(w + 1, v);
            _mm_stream_si128(w + 2, v), _mm_stream_si128(w + 3, v);
        } else {
            _mm_store_si128(w, v), _mm_store_si128(w + 1, v);
            _mm_store_si128(w + 2, v), _mm_store_si128(w + 3, v);
        }
    }
    if constexpr (streaming)
        _mm_sfence();
    for (; p < last; p += 16)
        _mm_store_si128(reinterpret_cast<__m128i *>(p), v);
}

// len > 64.
ZU_NEVER_INLINE void *fill_long_sse2(unsigned char *p, __m128i v, size_t len)
{
    unsigned char *const last = p + len - 16;
    store16(p, v);
    if (len >= fill_streaming_threshold)
        fill_chunks_sse2<true>(align_down(p + 16, 16), last, v);
    else
        fill_chunks_sse2<false>(align_down(p + 16, 16), last, v);
    store16(last, v);
    return p;
}

void *memset_sse2(void *b, int c, size_t len)
{
    auto *p = static_cast<unsigned char *>(b);
    const auto byte = static_cast<unsigned char>(c);
    const __m128i v = _mm_set1_epi8(static_cast<char>(byte));
    if (len > 64)
        return fill_long_sse2(p, v, len);
    if (len > 32)
        store16(p, v), store16(p + 16, v), store16(p + len - 32, v), store16(p + len - 16, v);
    else if (len >= 16)
        store16(p, v), store16(p + len - 16, v);
    else
        fill_under_16(p, byte, len);
    return b;
}

template <bool streaming>
ZU_AVX2 void fill_chunks_avx2(unsigned char *p, const unsigned char *last, __m256i v)
{
    for (; last - p >= 128; p += 128) {
        auto *w = reinterpret_cast<__m256i *>(p);
        if constexpr (streaming) {
            _mm256_stream_si256(w, v), _mm256_stream_si256(w + 1, v);
            _mm256_stream_si256(w + 2, v), _mm256_stream_si256(w + 3, v);
        } else {
            _mm256_store_si256(w, v), _mm256_store_si256(w + 1, v);
            _mm256_store_si256(w + 2, v), _mm256_store_si256(w + 3, v);
        }
    }
    if constexpr (streaming)
        _mm_sfence();
    for (; p < last; p += 32)
        _mm256_store_si256(reinterpret_cast<__m256i *>(p), v);
}

// len > 256.
ZU_AVX2 ZU_NEVER_INLINE void *fill_long_avx2(unsigned char *p, __m256i v, size_t len)
{
    unsigned char *const last = p + len - 32;
    store32(p, v);
    if (len >= fill_streaming_threshold)
        fill_chunks_avx2<true>(align_down(p + 32, 32), last, v);
    else
        fill_chunks_avx2<false>(align_down(p + 32, 32), last, v);
    store32(last, v);
    return p;
}

ZU_AVX2 void *memset_avx2(void *b, int c, size_t len)
{
    auto *p = static_cast<unsigned char *>(b);
    const auto byte = static_cast<unsigned char>(c);
    const __m256i v = _mm256_set1_epi8(static_cast<char>(byte));
    if (len <= 32) {
        if (len < 16)
            fill_under_16(p, byte, len);
        else
            store16(p, _mm256_castsi256_si128(v)), store16(p + len - 16, _mm256_castsi256_si128(v));
    } else if (len <= 128) {
        store32(p, v), store32(p + len - 32, v);
        if (len > 64)
            store32(p + 32, v), store32(p + len - 64, v);
    } else if (len <= 256) {
        store32(p, v), store32(p + 32, v), store32(p + 64, v), store32(p + 96, v);
        store32(p + len - 128, v), store32(p + len - 96, v);
        store32(p + len - 64, v), store32(p + len - 32, v);
    } else {
        return fill_long_avx2(p, v, len);
    }
    return b;
}

template <bool streaming>
ZU_AVX512 void fill_chunks_avx512(unsigned char *p, const unsigned char *last, __m512i v)
{
    for (; last - p >= 256; p += 256) {
        auto *w = reinterpret_cast<__m512i *>(p);
        if constexpr (streaming) {
            _mm512_stream_si512(w, v), _mm512_stream_si512(w + 1, v);
            _mm512_stream_si512(w + 2, v), _mm512_stream_si512(w + 3, v);
        } else {
            _mm512_store_si512(w, v), _mm512_store_si512(w + 1, v);
            _mm512_store_si512(w + 2, v), _mm512_store_si512(w + 3, v);
        }
    }
    if constexpr (streaming)
        _mm_sfence();
    for (; p < last; p += 64)
        _mm512_store_si512(p, v);
}

// len > 256.
ZU_AVX512 ZU_NEVER_INLINE void *fill_long_avx512(unsigned char *p, __m512i v, size_t len)
{
    unsigned char *const last = p + len - 64;
    store64(p, v);
    if (len >= fill_streaming_threshold)
        fill_chunks_avx512<true>(align_down(p + 64, 64), last, v);
    else
        fill_chunks_avx512<false>(align_down(p + 64, 64), last, v);
    store64(last, v);
    return p;
}

ZU_AVX512 void *memset_avx512(void *b, int c, size_t len)
{
    auto *p = static_cast<unsigned char *>(b);
    const auto byte = static_cast<unsigned char>(c);
    if (len > 64) {
        const __m512i v = _mm512_set1_epi8(static_cast<char>(byte));
        if (len > 256)
            return fill_long_avx512(p, v, len);
        store64(p, v), store64(p + len - 64, v);
        if (len > 128)
            store64(p + 64, v), store64(p + len - 128, v);
        return b;
    }
    // Narrower broadcasts for the short fills: GCC 12 warns wrongly about
    // the casts from a 64-byte vector.
    if (len > 32) {
        const __m256i v = _mm256_set1_epi8(static_cast<char>(byte));
        store32(p, v), store32(p + len - 32, v);
    } else if (len >= 16) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(byte));
        store16(p, v), store16(p + len - 16, v);
    } else {
        fill_under_16(p, byte, len);
    }
    return b;
}

#endif

} // namespace

/*
 * Writes the low eight bits of c to the first len bytes of b, which must
 * hold that many; len 0 writes nothing.
 * Returns b.
 */
#if ZU_EXACT
void *zu_memset(void *b, int c, size_t len)
{
    fill_bytes(static_cast<unsigned char *>(b), static_cast<unsigned char>(c), len);
    return b;
}
#else
ZU_DISPATCH(void *, zu_memset, (void *b, int c, size_t len), memset_sse2, memset_avx2,
            memset_avx512);
#endif
