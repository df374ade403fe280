// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] int memcmp_bytes(const void *b1, const void *b2, size_t len)
{
    const signed char *p1 = static_cast<const signed char *>(b1);
    const signed char *p2 = static_cast<const signed char *>(b2);
    for (size_t i = 0; i < len; ++i)
        if (p1[i] != p2[i])
            return p1[i] - p2[i];
    return 0;
}

#if !ZU_EXACT

/*
 * The vector versions compare with unaligned loads inside both blocks. A
 * short block is covered by a few vectors from its two ends, overlapping in
 * the middle, and tested for equality with one branch; only a difference
 * makes them look at the vectors one by one. Bytes compared twice are
 * equal, so the first difference in block order is the first one in the
 * lowest vector that has one.
 */

// Bytes are ordered as signed values: the difference of the pair at i.
int difference_at(const void *b1, const void *b2, size_t i)
{
    return static_cast<const signed char *>(b1)[i] - static_cast<const signed char *>(b2)[i];
}

// The first differing pair of the words at a and b, if any.
template <class Word> bool words_differ(const unsigned char *a, const unsigned char *b, size_t *at)
{
    Word x = 0, y = 0;
    __builtin_memcpy(&x, a, sizeof x);
    __builtin_memcpy(&y, b, sizeof y);
    if (x == y)
        return false;
    *at = static_cast<size_t>(__builtin_ctzll(static_cast<unsigned long long>(x ^ y))) / 8;
    return true;
}

template <class Word> int compare_words(const unsigned char *a, const unsigned char *b, size_t n)
{
    size_t at = 0;
    if (words_differ<Word>(a, b, &at))
        return difference_at(a, b, at);
    const size_t last = n - sizeof(Word);
    if (words_differ<Word>(a + last, b + last, &at))
        return difference_at(a, b, last + at);
    return 0;
}

// n < 16, as two overlapping words.
int compare_under_16(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (n >= 8)
        return compare_words<uint64_t>(a, b, n);
    if (n >= 4)
        return compare_words<uint32_t>(a, b, n);
    if (n >= 2)
        return compare_words<uint16_t>(a, b, n);
    return n == 1 ? difference_at(a, b, 0) : 0;
}

// The result for a mask of the differing bytes from index i on.
inline int result_of(const unsigned char *a, const unsigned char *b, size_t i, uint64_t mask)
{
    return mask != 0 ? difference_at(a, b, i + first_set(mask)) : 0;
}

// Bit i set where byte i of the 16 bytes at a and b differs.
inline uint32_t ne_mask16(const unsigned char *a, const unsigned char *b)
{
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(a), load16(b)))) ^ 0xFFFFu;
}

inline uint32_t ne_mask16x2(const unsigned char *a, const unsigned char *b)
{
    return ne_mask16(a, b) | ne_mask16(a + 16, b + 16) << 16;
}

// 16 <= n <= 32, a difference known: the two ends as one mask.
int locate_16_to_32(const unsigned char *a, const unsigned char *b, size_t n)
{
    const uint32_t mask = ne_mask16(a, b) | ne_mask16(a + n - 16, b + n - 16) << (n - 16);
    return result_of(a, b, 0, mask);
}

inline __m128i eq16(const unsigned char *a, const unsigned char *b)
{
    return _mm_cmpeq_epi8(load16(a), load16(b));
}

// Whether 16 <= n <= 32 bytes are equal.
inline bool equal_16_to_32_sse2(const unsigned char *a, const unsigned char *b, size_t n)
{
    return _mm_movemask_epi8(_mm_and_si128(eq16(a, b), eq16(a + n - 16, b + n - 16))) == 0xFFFF;
}

// Whether 32 <= n <= 64 bytes are equal.
inline bool equal_32_to_64_sse2(const unsigned char *a, const unsigned char *b, size_t n)
{
    const __m128i low = _mm_and_si128(eq16(a, b), eq16(a + 16, b + 16));
    const __m128i high = _mm_and_si128(eq16(a + n - 32, b + n - 32), eq16(a + n - 16, b + n - 16));
    return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xFFFF;
}

// 32 < n <= 64.
int compare_33_to_64_sse2(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (equal_32_to_64_sse2(a, b, n))
        return 0;
    if (const uint32_t head = ne_mask16x2(a, b); head != 0)
        return result_of(a, b, 0, head);
    return result_of(a, b, n - 32, ne_mask16x2(a + n - 32, b + n - 32));
}

/*
 * Long blocks go a round of vectors at a time through the stretch from the
 * current byte to the nearer page end of the two blocks, then the next
 * stretch: a round never reaches into a page before the bytes ahead of it
 * are known equal, so a difference ends the comparison before anything past
 * its page is read, whatever the length says. The bytes a round short of a
 * page end, and the last ones, are compared as the round that ends with
 * them, which reaches back over bytes already known equal.
 */

inline size_t same_page_span(const unsigned char *a, const unsigned char *b)
{
    const size_t room_a = page_room(a), room_b = page_room(b);
    return room_a < room_b ? room_a : room_b;
}

// 1 <= n <= 64.
int compare_short_sse2(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (n < 16)
        return compare_under_16(a, b, n);
    if (n <= 32)
        return equal_16_to_32_sse2(a, b, n) ? 0 : locate_16_to_32(a, b, n);
    return compare_33_to_64_sse2(a, b, n);
}

// len > 64.
ZU_NEVER_INLINE int compare_long_sse2(const unsigned char *a, const unsigned char *b, size_t len)
{
    for (size_t i = 0;;) {
        const size_t room = same_page_span(a + i, b + i);
        const size_t end = len - i <= room ? len : i + room;
        for (; end - i >= 64; i += 64)
            if (!equal_32_to_64_sse2(a + i, b + i, 64))
                return compare_33_to_64_sse2(a + i, b + i, 64);
        if (end == len)
            return i == len ? 0 : compare_33_to_64_sse2(a + len - 64, b + len - 64, 64);
        if (i < end) {
            const int result = end >= 64 ? compare_33_to_64_sse2(a + end - 64, b + end - 64, 64)
                                         : compare_short_sse2(a + i, b + i, end - i);
            if (result != 0)
                return result;
        }
        i = end;
    }
}

int memcmp_sse2(const void *b1, const void *b2, size_t len)
{
    const auto *a = static_cast<const unsigned char *>(b1);
    const auto *b = static_cast<const unsigned char *>(b2);
    if (len - 16 <= 16) // 16 to 32
        return equal_16_to_32_sse2(a, b, len) ? 0 : locate_16_to_32(a, b, len);
    if (len < 16)
        return compare_under_16(a, b, len);
    if (len <= 64)
        return compare_33_to_64_sse2(a, b, len);
    return compare_long_sse2(a, b, len);
}

ZU_AVX2 inline __m128i xor16(const unsigned char *a, const unsigned char *b)
{
    return _mm_xor_si128(load16(a), load16(b));
}

ZU_AVX2 inline __m256i xor32(const unsigned char *a, const unsigned char *b)
{
    return _mm256_xor_si256(load32(a), load32(b));
}

// Whether 16 <= n <= 32 bytes are equal.
ZU_AVX2 inline bool equal_16_to_32(const unsigned char *a, const unsigned char *b, size_t n)
{
    const __m128i any = _mm_or_si128(xor16(a, b), xor16(a + n - 16, b + n - 16));
    return _mm_testz_si128(any, any) != 0;
}

ZU_AVX2 inline uint32_t ne_mask32(const unsigned char *a, const unsigned char *b)
{
    return ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(load32(a), load32(b))));
}

ZU_AVX2 inline uint64_t ne_mask32x2(const unsigned char *a, const unsigned char *b)
{
    return ne_mask32(a, b) | uint64_t{ne_mask32(a + 32, b + 32)} << 32;
}

// 32 < n <= 64.
ZU_AVX2 int compare_33_to_64_avx2(const unsigned char *a, const unsigned char *b, size_t n)
{
    const __m256i any = _mm256_or_si256(xor32(a, b), xor32(a + n - 32, b + n - 32));
    if (_mm256_testz_si256(any, any) != 0)
        return 0;
    const uint64_t mask = ne_mask32(a, b) | uint64_t{ne_mask32(a + n - 32, b + n - 32)} << (n - 32);
    return result_of(a, b, 0, mask);
}

// The XOR of the 64 bytes at a and b, folded to 32.
ZU_AVX2 inline __m256i xor32x2(const unsigned char *a, const unsigned char *b)
{
    return _mm256_or_si256(xor32(a, b), xor32(a + 32, b + 32));
}

ZU_AVX2 inline bool all_zero(__m256i v)
{
    return _mm256_testz_si256(v, v) != 0;
}

// 64 < n <= 128, a difference known: the two 64-byte ends in turn.
ZU_AVX2 int locate_65_to_128(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (const uint64_t head = ne_mask32x2(a, b); head != 0)
        return result_of(a, b, 0, head);
    return result_of(a, b, n - 64, ne_mask32x2(a + n - 64, b + n - 64));
}

// 64 < n <= 128.
ZU_AVX2 int compare_65_to_128_avx2(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (all_zero(_mm256_or_si256(xor32x2(a, b), xor32x2(a + n - 64, b + n - 64))))
        return 0;
    return locate_65_to_128(a, b, n);
}

// 128 < n <= 256.
ZU_AVX2 int compare_129_to_256(const unsigned char *a, const unsigned char *b, size_t n)
{
    const __m256i low = _mm256_or_si256(xor32x2(a, b), xor32x2(a + 64, b + 64));
    const __m256i high =
        _mm256_or_si256(xor32x2(a + n - 128, b + n - 128), xor32x2(a + n - 64, b + n - 64));
    if (all_zero(_mm256_or_si256(low, high)))
        return 0;
    if (const uint64_t mask = ne_mask32x2(a, b); mask != 0)
        return result_of(a, b, 0, mask);
    if (const uint64_t mask = ne_mask32x2(a + 64, b + 64); mask != 0)
        return result_of(a, b, 64, mask);
    return locate_65_to_128(a + n - 128, b + n - 128, 128);
}

// Whether the 128 bytes at a and b are equal.
ZU_AVX2 inline bool equal_128(const unsigned char *a, const unsigned char *b)
{
    return all_zero(_mm256_or_si256(xor32x2(a, b), xor32x2(a + 64, b + 64)));
}

// 1 <= n <= 256.
ZU_AVX2 int compare_short_avx2(const unsigned char *a, const unsigned char *b, size_t n)
{
    if (n <= 64) {
        if (n < 16)
            return compare_under_16(a, b, n);
        if (n <= 32)
            return equal_16_to_32(a, b, n) ? 0 : locate_16_to_32(a, b, n);
        return compare_33_to_64_avx2(a, b, n);
    }
    return n <= 128 ? compare_65_to_128_avx2(a, b, n) : compare_129_to_256(a, b, n);
}

// len > 256.
ZU_AVX2 ZU_NEVER_INLINE int compare_long_avx2(const unsigned char *a, const unsigned char *b,
                                              size_t len)
{
    for (size_t i = 0;;) {
        const size_t room = same_page_span(a + i, b + i);
        const size_t end = len - i <= room ? len : i + room;
        // On from the first aligned vector of a, which is also the first
        // aligned vector of b when the blocks are aligned alike.
        if (const size_t skew = misalignment(a + i, 32); skew != 0 && end - i > 32) {
            if (const uint32_t mask = ne_mask32(a + i, b + i); mask != 0)
                return result_of(a + i, b + i, 0, mask);
            i += 32 - skew;
        }
        // Two rounds a step where they fit: the loop's own work is then paid
        // for 256 bytes.
        for (; end - i >= 256; i += 256) {
            const __m256i low =
                _mm256_or_si256(xor32x2(a + i, b + i), xor32x2(a + i + 64, b + i + 64));
            const __m256i high = _mm256_or_si256(xor32x2(a + i + 128, b + i + 128),
                                                 xor32x2(a + i + 192, b + i + 192));
            if (!all_zero(_mm256_or_si256(low, high)))
                return compare_129_to_256(a + i, b + i, 256);
        }
        for (; end - i >= 128; i += 128)
            if (!equal_128(a + i, b + i))
                return locate_65_to_128(a + i, b + i, 128);
        if (end == len)
            return i == len ? 0 : compare_65_to_128_avx2(a + len - 128, b + len - 128, 128);
        if (i < end) {
            const int result = end >= 128
                                   ? compare_65_to_128_avx2(a + end - 128, b + end - 128, 128)
                                   : compare_short_avx2(a + i, b + i, end - i);
            if (result != 0)
                return result;
        }
        i = end;
    }
}

ZU_AVX2 int memcmp_avx2(const void *b1, const void *b2, size_t len)
{
    const auto *a = static_cast<const unsigned char *>(b1);
    const auto *b = static_cast<const unsigned char *>(b2);
    // 16 to 32 bytes take one test; the other sizes a few, halving them.
    if (len - 16 <= 16)
        return equal_16_to_32(a, b, len) ? 0 : locate_16_to_32(a, b, len);
    if (len <= 128) {
        if (len < 16)
            return compare_under_16(a, b, len);
        return len <= 64 ? compare_33_to_64_avx2(a, b, len) : compare_65_to_128_avx2(a, b, len);
    }
    return len <= 256 ? compare_129_to_256(a, b, len) : compare_long_avx2(a, b, len);
}

#endif

} // namespace

/*
 * Compares the first len bytes of two blocks, bytes taken as signed 8-bit
 * values, up to the first differing pair; reads nothing when len is 0.
 * Returns 0 when they are equal, else that pair's difference (-255..255).
 */
#if ZU_EXACT
int zu_memcmp(const void *b1, const void *b2, size_t len)
{
    return memcmp_bytes(b1, b2, len);
}
#else
// 64-byte vectors compare no faster: the AVX2 version serves both.
ZU_DISPATCH(int, zu_memcmp, (const void *b1, const void *b2, size_t len), memcmp_sse2, memcmp_avx2,
            memcmp_avx2);
#endif
