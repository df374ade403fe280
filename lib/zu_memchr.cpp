// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] void *memchr_bytes(const unsigned char *p, unsigned char wanted, size_t len)
{
    for (size_t i = 0; i < len; ++i)
        if (p[i] == wanted)
            return const_cast<unsigned char *>(p + i);
    return nullptr;
}

#if !ZU_EXACT

/*
 * Every version reads the aligned chunks that hold the block, the first and
 * the last one in part: the bytes before the block are shifted out of the
 * first mask and those after it cut from the last. In between it folds
 * rounds of four or eight chunks into one test, but only rounds that lie in
 * one page; where a round would reach into the next page it reads a single
 * chunk. The last chunks, and those of a round that holds a match, are read
 * one after the other, each only when the ones before it hold no match. So
 * a search that finds its byte reads nothing past the page that holds it,
 * whatever the length says.
 */

// Whether the `width` bytes from p lie in one page.
inline bool in_one_page(const char *p, size_t width)
{
    return in_page_span(p, 0, width);
}

inline void *found(const char *p, unsigned index)
{
    return const_cast<char *>(p + index);
}

inline void *found_in_block(const unsigned char *s, unsigned index)
{
    return const_cast<unsigned char *>(s + index);
}

// The first match in the `left` bytes from the aligned chunk p on, at most
// four chunks, read in turn; absent when there is none.
ZU_INLINE void *find_in_chunks16(const char *p, size_t left, __m128i byte)
{
#pragma GCC unroll 4
    for (size_t done = 0; done < 64; done += 16) {
        uint32_t mask = eq_mask16(p + done, byte);
        if (left - done < 16)
            mask &= (uint32_t{1} << (left - done)) - 1;
        if (mask != 0)
            return found(p + done, first_set(mask));
        if (left - done <= 16)
            break;
    }
    return nullptr;
}

// The matches of four aligned chunks folded into one vector.
inline __m128i any_eq16x4(const char *p, __m128i byte)
{
    const auto *v = reinterpret_cast<const __m128i *>(p);
    const __m128i low = _mm_or_si128(_mm_cmpeq_epi8(_mm_load_si128(v), byte),
                                     _mm_cmpeq_epi8(_mm_load_si128(v + 1), byte));
    const __m128i high = _mm_or_si128(_mm_cmpeq_epi8(_mm_load_si128(v + 2), byte),
                                      _mm_cmpeq_epi8(_mm_load_si128(v + 3), byte));
    return _mm_or_si128(low, high);
}

void *memchr_sse2(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    const auto *s = static_cast<const unsigned char *>(b);
    const __m128i byte = _mm_set1_epi8(static_cast<char>(c));
    if (len <= 16) {
        const uint32_t mask = short_eq_mask16(s, len, byte);
        return mask != 0 ? found_in_block(s, first_set(mask)) : nullptr;
    }
    const char *p = align_down(reinterpret_cast<const char *>(s), 16);
    if (const uint32_t mask = eq_mask16(p, byte) >> misalignment(s, 16); mask != 0)
        return found_in_block(s, first_set(mask));
    // The chunks from p on hold the block's last `left` bytes.
    p += 16;
    size_t left = len - static_cast<size_t>(p - reinterpret_cast<const char *>(s));
    while (left > 64) {
        if (in_one_page(p, 64)) {
            if (_mm_movemask_epi8(any_eq16x4(p, byte)) != 0)
                return find_in_chunks16(p, 64, byte);
            p += 64, left -= 64;
        } else {
            if (const uint32_t mask = eq_mask16(p, byte); mask != 0)
                return found(p, first_set(mask));
            p += 16, left -= 16;
        }
    }
    return find_in_chunks16(p, left, byte);
}

ZU_AVX2 ZU_INLINE void *find_in_chunks32(const char *p, size_t left, __m256i byte)
{
#pragma GCC unroll 4
    for (size_t done = 0; done < 128; done += 32) {
        const size_t rest = left - done < 32 ? left - done : 32;
        const uint32_t mask = _bzhi_u32(eq_mask32(p + done, byte), static_cast<unsigned>(rest));
        if (mask != 0)
            return found(p + done, first_set(mask));
        if (left - done <= 32)
            break;
    }
    return nullptr;
}

ZU_AVX2 inline __m256i any_eq32x4(const char *p, __m256i byte)
{
    const auto *v = reinterpret_cast<const __m256i *>(p);
    const __m256i low = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_load_si256(v), byte),
                                        _mm256_cmpeq_epi8(_mm256_load_si256(v + 1), byte));
    const __m256i high = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_load_si256(v + 2), byte),
                                         _mm256_cmpeq_epi8(_mm256_load_si256(v + 3), byte));
    return _mm256_or_si256(low, high);
}

ZU_AVX2 void *memchr_avx2(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    const auto *s = static_cast<const unsigned char *>(b);
    const __m256i byte = _mm256_set1_epi8(static_cast<char>(c));
    if (len <= 32) {
        const uint32_t mask = short_eq_mask32(s, len, byte);
        return mask != 0 ? found_in_block(s, first_set(mask)) : nullptr;
    }
    const char *p = align_down(reinterpret_cast<const char *>(s), 32);
    if (const uint32_t mask = eq_mask32(p, byte) >> misalignment(s, 32); mask != 0)
        return found_in_block(s, first_set(mask));
    p += 32;
    size_t left = len - static_cast<size_t>(p - reinterpret_cast<const char *>(s));
    while (left > 128) {
        // Eight chunks a round where they fit: fewer, longer rounds keep the
        // loads streaming.
        if (left > 256 && in_one_page(p, 256)) {
            const __m256i any = _mm256_or_si256(any_eq32x4(p, byte), any_eq32x4(p + 128, byte));
            if (_mm256_movemask_epi8(any) != 0) {
                void *hit = find_in_chunks32(p, 128, byte);
                return hit != nullptr ? hit : find_in_chunks32(p + 128, 128, byte);
            }
            p += 256, left -= 256;
        } else if (in_one_page(p, 128)) {
            if (_mm256_movemask_epi8(any_eq32x4(p, byte)) != 0)
                return find_in_chunks32(p, 128, byte);
            p += 128, left -= 128;
        } else {
            if (const uint32_t mask = eq_mask32(p, byte); mask != 0)
                return found(p, first_set(mask));
            p += 32, left -= 32;
        }
    }
    return find_in_chunks32(p, left, byte);
}

ZU_AVX512 ZU_INLINE void *find_in_chunks64(const char *p, size_t left, __m512i byte)
{
#pragma GCC unroll 4
    for (size_t done = 0; done < 256; done += 64) {
        // bzhi reads only the low byte of its count: cut at 64 at most.
        const size_t rest = left - done < 64 ? left - done : 64;
        const uint64_t mask = _bzhi_u64(eq_mask64(p + done, byte), static_cast<unsigned>(rest));
        if (mask != 0)
            return found(p + done, first_set(mask));
        if (left - done <= 64)
            break;
    }
    return nullptr;
}

ZU_AVX512 void *memchr_avx512(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    const auto *s = static_cast<const unsigned char *>(b);
    const __m512i byte = _mm512_set1_epi8(static_cast<char>(c));
    const __m256i narrow = _mm256_set1_epi8(static_cast<char>(c));
    if (len <= 64) {
        const uint64_t mask = short_eq_mask64(s, len, byte);
        return mask != 0 ? found_in_block(s, first_set(mask)) : nullptr;
    }
    const char *p = align_down(reinterpret_cast<const char *>(s), 64);
    if (const uint64_t mask = eq_mask64(p, byte) >> misalignment(s, 64); mask != 0)
        return found_in_block(s, first_set(mask));
    p += 64;
    size_t left = len - static_cast<size_t>(p - reinterpret_cast<const char *>(s));
    while (left > 256) {
        if (in_one_page(p, 256)) {
            // The round is read as 32-byte vectors, which stream faster here
            // than 64-byte ones; the chunks at the ends stay 64 bytes wide.
            const __m256i any = _mm256_or_si256(any_eq32x4(p, narrow), any_eq32x4(p + 128, narrow));
            if (_mm256_movemask_epi8(any) != 0)
                return find_in_chunks64(p, 256, byte);
            p += 256, left -= 256;
        } else {
            if (const uint64_t mask = eq_mask64(p, byte); mask != 0)
                return found(p, first_set(mask));
            p += 64, left -= 64;
        }
    }
    return find_in_chunks64(p, left, byte);
}

#endif

} // namespace

/*
 * Looks through the first len bytes of b, in order, for the low eight bits
 * of c, and stops at the first match. Returns that byte; absent when there
 * is none or b is absent.
 */
#if ZU_EXACT
void *zu_memchr(const void *b, int c, size_t len)
{
    if (b == nullptr)
        return nullptr;
    return memchr_bytes(static_cast<const unsigned char *>(b), static_cast<unsigned char>(c), len);
}
#else
ZU_DISPATCH(void *, zu_memchr, (const void *b, int c, size_t len), memchr_sse2, memchr_avx2,
            memchr_avx512);
#endif
