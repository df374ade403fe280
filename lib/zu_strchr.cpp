// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] char *strchr_bytes(const char *s, char wanted)
{
    for (; *s != '\0'; ++s)
        if (*s == wanted)
            return const_cast<char *>(s);
    return nullptr;
}

#if !ZU_EXACT

// The scan stops at the first byte that is the wanted one or the terminator;
// it is a match only in the first case.
char *match(const char *stop, char wanted)
{
    return *stop == wanted ? const_cast<char *>(stop) : nullptr;
}

// Vectors whose zero bytes are where `bytes` holds the wanted byte or a zero.

inline __m128i stops16(__m128i bytes, __m128i wanted)
{
    return _mm_min_epu8(_mm_xor_si128(bytes, wanted), bytes);
}

ZU_AVX2 inline __m256i stops32(__m256i bytes, __m256i wanted)
{
    return _mm256_min_epu8(_mm256_xor_si256(bytes, wanted), bytes);
}

ZU_AVX512 inline __m512i stops64(__m512i bytes, __m512i wanted)
{
    return _mm512_min_epu8(_mm512_xor_si512(bytes, wanted), bytes);
}

// Masks of the stops in one aligned chunk, one bit a byte.

inline uint32_t stop_mask16(const char *chunk, __m128i wanted)
{
    const __m128i s = stops16(_mm_load_si128(reinterpret_cast<const __m128i *>(chunk)), wanted);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_setzero_si128())));
}

ZU_AVX2 inline uint32_t stop_mask32(const char *chunk, __m256i wanted)
{
    const __m256i s = stops32(_mm256_load_si256(reinterpret_cast<const __m256i *>(chunk)), wanted);
    return static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(s, _mm256_setzero_si256())));
}

ZU_AVX512 inline uint64_t stop_mask64(const char *chunk, __m512i wanted)
{
    const __m512i s = stops64(_mm512_load_si512(chunk), wanted);
    return _mm512_testn_epi8_mask(s, s);
}

char *strchr_sse2(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const char wanted = static_cast<char>(c);
    const __m128i byte = _mm_set1_epi8(wanted);
    const char *p = align_down(s, 16);
    uint32_t mask = stop_mask16(p, byte) >> misalignment(s, 16);
    if (mask != 0)
        return match(s + first_set(mask), wanted);
    for (p += 16;; p += 16) {
        if (misalignment(p, 64) == 0)
            // Four chunks at a time up to the one that stops; a 64-byte
            // aligned block never crosses a page.
            for (;; p += 64) {
                const auto *v = reinterpret_cast<const __m128i *>(p);
                const __m128i v0 = stops16(_mm_load_si128(v), byte);
                const __m128i v1 = stops16(_mm_load_si128(v + 1), byte);
                const __m128i v2 = stops16(_mm_load_si128(v + 2), byte);
                const __m128i v3 = stops16(_mm_load_si128(v + 3), byte);
                const __m128i least = _mm_min_epu8(_mm_min_epu8(v0, v1), _mm_min_epu8(v2, v3));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0)
                    return match(p + first_zero16(v0, v1, v2, v3), wanted);
            }
        if ((mask = stop_mask16(p, byte)) != 0)
            return match(p + first_set(mask), wanted);
    }
}

// The scan from p on, p being 128-byte aligned and the bytes before it
// holding no stop.
ZU_AVX2 char *find_from_blocks32(const char *p, char wanted)
{
    const __m256i byte = _mm256_set1_epi8(wanted);
    for (;; p += 128) {
        const auto *v = reinterpret_cast<const __m256i *>(p);
        const __m256i v0 = stops32(_mm256_load_si256(v), byte);
        const __m256i v1 = stops32(_mm256_load_si256(v + 1), byte);
        const __m256i v2 = stops32(_mm256_load_si256(v + 2), byte);
        const __m256i v3 = stops32(_mm256_load_si256(v + 3), byte);
        const __m256i least = _mm256_min_epu8(_mm256_min_epu8(v0, v1), _mm256_min_epu8(v2, v3));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(least, _mm256_setzero_si256())) != 0)
            return match(p + first_zero32(v0, v1, v2, v3), wanted);
    }
}

ZU_AVX2 char *strchr_avx2(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const char wanted = static_cast<char>(c);
    const __m256i byte = _mm256_set1_epi8(wanted);
    const char *p = align_down(s, 32);
    uint32_t mask = stop_mask32(p, byte) >> misalignment(s, 32);
    if (mask != 0)
        return match(s + first_set(mask), wanted);
    for (p += 32;; p += 32) {
        if (misalignment(p, 128) == 0)
            return find_from_blocks32(p, wanted);
        if ((mask = stop_mask32(p, byte)) != 0)
            return match(p + first_set(mask), wanted);
    }
}

ZU_AVX512 char *strchr_avx512(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const char wanted = static_cast<char>(c);
    const __m512i byte = _mm512_set1_epi8(wanted);
    const char *p = align_down(s, 64);
    uint64_t mask = stop_mask64(p, byte) >> misalignment(s, 64);
    if (mask != 0)
        return match(s + first_set(mask), wanted);
    for (p += 64;; p += 64) {
        if (misalignment(p, 256) == 0)
            for (const char *const far = p + far_scan;; p += 256) {
                if (p == far)
                    return find_from_blocks32(p, wanted);
                const __m512i v0 = stops64(_mm512_load_si512(p), byte);
                const __m512i v1 = stops64(_mm512_load_si512(p + 64), byte);
                const __m512i v2 = stops64(_mm512_load_si512(p + 128), byte);
                const __m512i v3 = stops64(_mm512_load_si512(p + 192), byte);
                const __m512i least =
                    _mm512_min_epu8(_mm512_min_epu8(v0, v1), _mm512_min_epu8(v2, v3));
                if (_mm512_testn_epi8_mask(least, least) != 0)
                    return match(p + first_zero64(v0, v1, v2, v3), wanted);
            }
        if ((mask = stop_mask64(p, byte)) != 0)
            return match(p + first_set(mask), wanted);
    }
}

#endif

} // namespace

/*
 * Returns the first byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
#if ZU_EXACT
char *zu_strchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    return strchr_bytes(s, static_cast<char>(c));
}
#else
ZU_DISPATCH(char *, zu_strchr, (const char *s, int c), strchr_sse2, strchr_avx2, strchr_avx512);
#endif
