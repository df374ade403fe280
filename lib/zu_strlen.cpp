#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] size_t strlen_bytes(const char *s)
{
    const char *end = s;
    while (*end != '\0')
        ++end;
    return static_cast<size_t>(end - s);
}

#if !ZU_EXACT

size_t strlen_sse2(const char *s)
{
    if (s == nullptr)
        return 0;
    const __m128i zero = _mm_setzero_si128();
    const char *p = align_down(s, 16);
    uint32_t mask = eq_mask16(p, zero) >> misalignment(s, 16);
    if (mask != 0)
        return first_set(mask);
    for (p += 16; misalignment(p, 64) != 0; p += 16)
        if ((mask = eq_mask16(p, zero)) != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
    // Four chunks at a time; a 64-byte aligned block never crosses a page.
    for (;; p += 64) {
        const auto *v = reinterpret_cast<const __m128i *>(p);
        const __m128i low = _mm_min_epu8(_mm_load_si128(v), _mm_load_si128(v + 1));
        const __m128i high = _mm_min_epu8(_mm_load_si128(v + 2), _mm_load_si128(v + 3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(low, high), zero)) != 0)
            break;
    }
    for (;; p += 16)
        if ((mask = eq_mask16(p, zero)) != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
}

// The length of s from p on, p being 128-byte aligned and the bytes of s
// before it no NUL.
ZU_AVX2 size_t length_from_blocks32(const char *s, const char *p)
{
    const __m256i zero = _mm256_setzero_si256();
    for (;; p += 128) {
        const auto *v = reinterpret_cast<const __m256i *>(p);
        const __m256i low = _mm256_min_epu8(_mm256_load_si256(v), _mm256_load_si256(v + 1));
        const __m256i high = _mm256_min_epu8(_mm256_load_si256(v + 2), _mm256_load_si256(v + 3));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(low, high), zero)) != 0)
            break;
    }
    for (;; p += 32)
        if (const uint32_t mask = eq_mask32(p, zero); mask != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
}

ZU_AVX2 size_t strlen_avx2(const char *s)
{
    if (s == nullptr)
        return 0;
    const __m256i zero = _mm256_setzero_si256();
    const char *p = align_down(s, 32);
    uint32_t mask = eq_mask32(p, zero) >> misalignment(s, 32);
    if (mask != 0)
        return first_set(mask);
    for (p += 32; misalignment(p, 128) != 0; p += 32)
        if ((mask = eq_mask32(p, zero)) != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
    return length_from_blocks32(s, p);
}

ZU_AVX512 size_t strlen_avx512(const char *s)
{
    if (s == nullptr)
        return 0;
    const __m512i zero = _mm512_setzero_si512();
    const char *p = align_down(s, 64);
    uint64_t mask = eq_mask64(p, zero) >> misalignment(s, 64);
    if (mask != 0)
        return first_set(mask);
    for (p += 64; misalignment(p, 256) != 0; p += 64)
        if ((mask = eq_mask64(p, zero)) != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
    for (const char *const far = p + far_scan;; p += 256) {
        if (p == far)
            return length_from_blocks32(s, p);
        const __m512i low = _mm512_min_epu8(_mm512_load_si512(p), _mm512_load_si512(p + 64));
        const __m512i high =
            _mm512_min_epu8(_mm512_load_si512(p + 128), _mm512_load_si512(p + 192));
        if (_mm512_testn_epi8_mask(_mm512_min_epu8(low, high), _mm512_min_epu8(low, high)) != 0)
            break;
    }
    for (;; p += 64)
        if ((mask = eq_mask64(p, zero)) != 0)
            return static_cast<size_t>(p - s) + first_set(mask);
}

#endif

} // namespace

/*
 * Counts the bytes of s before its first NUL; an absent s counts 0.
 */
#if ZU_EXACT
size_t zu_strlen(const char *s)
{
    return s == nullptr ? 0 : strlen_bytes(s);
}
#else
ZU_DISPATCH(size_t, zu_strlen, (const char *s), strlen_sse2, strlen_avx2, strlen_avx512);
#endif
