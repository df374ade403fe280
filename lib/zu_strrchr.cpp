// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] char *strrchr_bytes(const char *s, char wanted)
{
    const char *p = s + zu_strlen(s);
    while (p > s)
        if (*--p == wanted)
            return const_cast<char *>(p);
    return nullptr;
}

#if !ZU_EXACT

/*
 * One chunk of the forward scan, its masks of terminators (ends) and matches
 * (hits) starting at byte `at`: records in `last` the last match before the
 * terminator and tells whether the text ends here. The text is read once,
 * forward; the wanted byte is never 0, so no hit is the terminator itself.
 */
template <class Mask> bool ends_here(const char *at, Mask ends, Mask hits, const char *&last)
{
    if (ends != 0)
        hits &= ends ^ (ends - 1); // the bits up to the first terminator
    if (hits != 0)
        last = at + last_set(hits);
    return ends != 0;
}

// Masks of one vector's matches (hits) and, for the widest, terminators
// (ends), one bit a byte, widened for joining.

inline uint64_t hit_bits16(__m128i v, __m128i wanted)
{
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
}

ZU_AVX2 inline uint64_t hit_bits32(__m256i v, __m256i wanted)
{
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, wanted)));
}

ZU_AVX512 inline uint64_t hit_bits64(__m512i v, __m512i wanted)
{
    return _mm512_cmpeq_epi8_mask(v, wanted);
}

ZU_AVX512 inline uint64_t end_bits64(__m512i v)
{
    return _mm512_testn_epi8_mask(v, v);
}

// The last match in a block of four chunks that holds one.

inline const char *last_in_block16(const char *block, __m128i wanted)
{
    for (const char *p = block + 48;; p -= 16)
        if (const uint32_t hits = eq_mask16(p, wanted); hits != 0)
            return p + last_set(hits);
}

ZU_AVX2 inline const char *last_in_block32(const char *block, __m256i wanted)
{
    for (const char *p = block + 96;; p -= 32)
        if (const uint32_t hits = eq_mask32(p, wanted); hits != 0)
            return p + last_set(hits);
}

ZU_AVX512 inline const char *last_in_block64(const char *block, __m512i wanted)
{
    for (const char *p = block + 192;; p -= 64)
        if (const uint64_t hits = eq_mask64(p, wanted); hits != 0)
            return p + last_set(hits);
}

char *strrchr_sse2(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const __m128i zero = _mm_setzero_si128();
    const __m128i byte = _mm_set1_epi8(static_cast<char>(c));
    const char *last = nullptr;
    const char *p = align_down(s, 16);
    const size_t skew = misalignment(s, 16);
    if (ends_here(s, eq_mask16(p, zero) >> skew, eq_mask16(p, byte) >> skew, last))
        return const_cast<char *>(last);
    for (p += 16;; p += 16) {
        if (misalignment(p, 64) == 0) {
            // Four chunks at a time up to the block holding the terminator,
            // noting only the last block with a match; that block and the
            // terminator's are then looked at chunk by chunk.
            const char *block = nullptr;
            for (;; p += 64) {
                const auto *v = reinterpret_cast<const __m128i *>(p);
                const __m128i a = _mm_load_si128(v), b = _mm_load_si128(v + 1);
                const __m128i d = _mm_load_si128(v + 2), e = _mm_load_si128(v + 3);
                const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(d, e));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) {
                    // The block holding the terminator, as one 64-bit mask.
                    if (block != nullptr)
                        last = last_in_block16(block, byte);
                    const uint64_t ends = zero_bits16(a) | zero_bits16(b) << 16 |
                                          zero_bits16(d) << 32 | zero_bits16(e) << 48;
                    const uint64_t hits = hit_bits16(a, byte) | hit_bits16(b, byte) << 16 |
                                          hit_bits16(d, byte) << 32 | hit_bits16(e, byte) << 48;
                    ends_here(p, ends, hits, last);
                    return const_cast<char *>(last);
                }
                const __m128i hits =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, byte), _mm_cmpeq_epi8(b, byte)),
                                 _mm_or_si128(_mm_cmpeq_epi8(d, byte), _mm_cmpeq_epi8(e, byte)));
                if (_mm_movemask_epi8(hits) != 0)
                    block = p;
            }
        }
        if (ends_here(p, eq_mask16(p, zero), eq_mask16(p, byte), last))
            return const_cast<char *>(last);
    }
}

// The scan from p on, p being 128-byte aligned, the bytes before it holding
// no terminator, and `last` their last match.
ZU_AVX2 char *last_from_blocks32(const char *p, __m256i byte, const char *last)
{
    const __m256i zero = _mm256_setzero_si256();
    const char *block = nullptr;
    for (;; p += 128) {
        const auto *v = reinterpret_cast<const __m256i *>(p);
        const __m256i a = _mm256_load_si256(v), b = _mm256_load_si256(v + 1);
        const __m256i d = _mm256_load_si256(v + 2), e = _mm256_load_si256(v + 3);
        const __m256i least = _mm256_min_epu8(_mm256_min_epu8(a, b), _mm256_min_epu8(d, e));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(least, zero)) != 0) {
            if (block != nullptr)
                last = last_in_block32(block, byte);
            if (!ends_here(p, zero_bits32(a) | zero_bits32(b) << 32,
                           hit_bits32(a, byte) | hit_bits32(b, byte) << 32, last))
                ends_here(p + 64, zero_bits32(d) | zero_bits32(e) << 32,
                          hit_bits32(d, byte) | hit_bits32(e, byte) << 32, last);
            return const_cast<char *>(last);
        }
        const __m256i hits = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(a, byte), _mm256_cmpeq_epi8(b, byte)),
            _mm256_or_si256(_mm256_cmpeq_epi8(d, byte), _mm256_cmpeq_epi8(e, byte)));
        if (_mm256_movemask_epi8(hits) != 0)
            block = p;
    }
}

ZU_AVX2 char *strrchr_avx2(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i byte = _mm256_set1_epi8(static_cast<char>(c));
    const char *last = nullptr;
    const char *p = align_down(s, 32);
    const size_t skew = misalignment(s, 32);
    if (ends_here(s, eq_mask32(p, zero) >> skew, eq_mask32(p, byte) >> skew, last))
        return const_cast<char *>(last);
    for (p += 32;; p += 32) {
        if (misalignment(p, 128) == 0)
            return last_from_blocks32(p, byte, last);
        if (ends_here(p, eq_mask32(p, zero), eq_mask32(p, byte), last))
            return const_cast<char *>(last);
    }
}

ZU_AVX512 char *strrchr_avx512(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i byte = _mm512_set1_epi8(static_cast<char>(c));
    const char *last = nullptr;
    const char *p = align_down(s, 64);
    const size_t skew = misalignment(s, 64);
    if (ends_here(s, eq_mask64(p, zero) >> skew, eq_mask64(p, byte) >> skew, last))
        return const_cast<char *>(last);
    for (p += 64;; p += 64) {
        if (misalignment(p, 256) == 0) {
            const char *block = nullptr;
            for (const char *const far = p + far_scan;; p += 256) {
                if (p == far) {
                    if (block != nullptr)
                        last = last_in_block64(block, byte);
                    return last_from_blocks32(p, _mm256_set1_epi8(static_cast<char>(c)), last);
                }
                const __m512i a = _mm512_load_si512(p), b = _mm512_load_si512(p + 64);
                const __m512i d = _mm512_load_si512(p + 128), e = _mm512_load_si512(p + 192);
                const __m512i least = _mm512_min_epu8(_mm512_min_epu8(a, b), _mm512_min_epu8(d, e));
                if (_mm512_testn_epi8_mask(least, least) != 0) {
                    if (block != nullptr)
                        last = last_in_block64(block, byte);
                    if (!ends_here(p, end_bits64(a), hit_bits64(a, byte), last) &&
                        !ends_here(p + 64, end_bits64(b), hit_bits64(b, byte), last) &&
                        !ends_here(p + 128, end_bits64(d), hit_bits64(d, byte), last))
                        ends_here(p + 192, end_bits64(e), hit_bits64(e, byte), last);
                    return const_cast<char *>(last);
                }
                if ((_mm512_cmpeq_epi8_mask(a, byte) | _mm512_cmpeq_epi8_mask(b, byte) |
                     _mm512_cmpeq_epi8_mask(d, byte) | _mm512_cmpeq_epi8_mask(e, byte)) != 0)
                    block = p;
            }
        }
        if (ends_here(p, eq_mask64(p, zero), eq_mask64(p, byte), last))
            return const_cast<char *>(last);
    }
}

#endif

} // namespace

/*
 * Returns the last byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
#if ZU_EXACT
char *zu_strrchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    return strrchr_bytes(s, static_cast<char>(c));
}
#else
ZU_DISPATCH(char *, zu_strrchr, (const char *s, int c), strrchr_sse2, strrchr_avx2, strrchr_avx512);
#endif
