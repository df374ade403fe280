// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

#include <cstdint>

namespace
{

[[maybe_unused]] void *memccpy_bytes(unsigned char *d, const unsigned char *s, unsigned char stop,
                                     size_t len)
{
    for (size_t i = 0; i < len; ++i)
        if ((d[i] = s[i]) == stop)
            return d + i + 1;
    return nullptr;
}

#if !ZU_EXACT

/*
 * The stop byte is looked for before anything is copied, window by window,
 * with the library's own search, which reads no page past the one holding
 * the byte it finds; each window is then copied up to and with the stop
 * byte, or whole. A window is copied after it was searched and before the
 * next one is, so a destination below the source is copied right. A short
 * block, up to a vector, or in the AVX2 version up to 256 bytes whose
 * aligned chunks lie in one page, is searched in those chunks and copied in
 * one step.
 */

// Small enough to stay in the first-level cache between search and copy.
constexpr size_t window = 4096;

// dst starts inside the source, gap bytes on (or at it, gap 0). The byte
// loop copies the first gap bytes of the source, then bytes it has itself
// written, which repeat them: if the stop byte is not among the first gap
// bytes it never comes, and the copy is the forward copy of all len bytes.
ZU_NEVER_INLINE void *copy_overlapping(unsigned char *d, const unsigned char *s, int c, size_t len,
                                       size_t gap)
{
    if (gap == 0) {
        const void *hit = zu_memchr(s, c, len);
        return hit == nullptr ? nullptr : d + (static_cast<const unsigned char *>(hit) - s) + 1;
    }
    const void *hit = zu_memchr(s, c, gap);
    if (hit == nullptr) {
        zu_memcpy(d, s, len);
        return nullptr;
    }
    const size_t n = static_cast<size_t>(static_cast<const unsigned char *>(hit) - s) + 1;
    zu_memcpy(d, s, n); // n <= gap: the two stretches do not overlap
    return d + n;
}

// Whether dst starts in [src, src + len), where the byte loop reads bytes it
// has written itself; the test holds however far past memory len runs.
inline bool starts_inside(const void *d, const void *s, size_t len)
{
    const auto dst = reinterpret_cast<uintptr_t>(d), src = reinterpret_cast<uintptr_t>(s);
    return dst >= src && dst - src < len;
}

ZU_NEVER_INLINE void *copy_windows_sse2(unsigned char *d, const unsigned char *s, int c, size_t len)
{
    for (size_t i = 0;; i += window) {
        const size_t n = len - i < window ? len - i : window;
        const void *hit = zu_memchr(s + i, c, n);
        if (hit != nullptr) {
            const size_t k = static_cast<size_t>(static_cast<const unsigned char *>(hit) - s) + 1;
            copy_forward_sse2(d + i, s + i, k - i);
            return d + k;
        }
        copy_forward_sse2(d + i, s + i, n);
        if (n == len - i)
            return nullptr;
    }
}

void *memccpy_sse2(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    if (starts_inside(d, s, len))
        return copy_overlapping(d, s, c, len, static_cast<size_t>(d - s));
    if (len > 16)
        return copy_windows_sse2(d, s, c, len);
    if (len == 0)
        return nullptr;
    const uint32_t mask = short_eq_mask16(s, len, _mm_set1_epi8(static_cast<char>(c)));
    const size_t n = mask != 0 ? first_set(mask) + 1 : len;
    copy_upto_32(d, s, n);
    return mask != 0 ? d + n : nullptr;
}

ZU_AVX2 ZU_NEVER_INLINE void *copy_windows_avx2(unsigned char *d, const unsigned char *s, int c,
                                                size_t len)
{
    for (size_t i = 0;; i += window) {
        const size_t n = len - i < window ? len - i : window;
        const void *hit = zu_memchr(s + i, c, n);
        if (hit != nullptr) {
            const size_t k = static_cast<size_t>(static_cast<const unsigned char *>(hit) - s) + 1;
            copy_forward_avx2(d + i, s + i, k - i);
            return d + k;
        }
        copy_forward_avx2(d + i, s + i, n);
        if (n == len - i)
            return nullptr;
    }
}

/*
 * 32 < len <= 256, the aligned chunks that hold the block in one page, where
 * reading them all is safe: the count of bytes up to and with the stop byte,
 * 0 when there is none. The whole chunks between the first and the last are
 * folded into one test; one pass instead of a search call and a copy.
 */
ZU_AVX2 inline size_t through_stop(const unsigned char *s, size_t len, __m256i byte)
{
    const char *p = align_down(reinterpret_cast<const char *>(s), 32);
    const char *last = align_down(reinterpret_cast<const char *>(s) + len - 1, 32);
    const size_t skip = misalignment(s, 32);
    if (const uint32_t mask = eq_mask32(p, byte) >> skip; mask != 0)
        return first_set(mask) + 1;
    __m256i any = _mm256_setzero_si256();
    for (const char *q = p + 32; q < last; q += 32)
        any = _mm256_or_si256(
            any, _mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i *>(q)), byte));
    if (_mm256_movemask_epi8(any) != 0)
        for (const char *q = p + 32;; q += 32)
            if (const uint32_t mask = eq_mask32(q, byte); mask != 0)
                return static_cast<size_t>(q - reinterpret_cast<const char *>(s)) +
                       first_set(mask) + 1;
    const size_t tail = len - static_cast<size_t>(last - reinterpret_cast<const char *>(s));
    const uint32_t mask = _bzhi_u32(eq_mask32(last, byte), static_cast<unsigned>(tail));
    return mask != 0 ? len - tail + first_set(mask) + 1 : 0;
}

ZU_AVX2 void *memccpy_avx2(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    if (starts_inside(d, s, len))
        return copy_overlapping(d, s, c, len, static_cast<size_t>(d - s));
    if (len > 32) {
        if (len > 256 || len > page_room(s))
            return copy_windows_avx2(d, s, c, len);
        const size_t n = through_stop(s, len, _mm256_set1_epi8(static_cast<char>(c)));
        copy_short_avx2(d, s, n != 0 ? n : len);
        return n != 0 ? d + n : nullptr;
    }
    if (len == 0)
        return nullptr;
    const uint32_t mask = short_eq_mask32(s, len, _mm256_set1_epi8(static_cast<char>(c)));
    const size_t n = mask != 0 ? first_set(mask) + 1 : len;
    copy_upto_32(d, s, n);
    return mask != 0 ? d + n : nullptr;
}

#endif

} // namespace

/*
 * Copies bytes from src to dst, forward, until it has copied a byte equal to
 * the low eight bits of c or len bytes; nothing after the stop byte is
 * written. Returns the byte of dst just after the copied stop byte; absent
 * when there was none or dst or src is absent.
 */
#if ZU_EXACT
void *zu_memccpy(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    return memccpy_bytes(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src),
                         static_cast<unsigned char>(c), len);
}
#else
// The copy sets the pace, and short copies gain nothing from 64-byte
// vectors: the AVX2 version serves both.
ZU_DISPATCH(void *, zu_memccpy, (void *dst, const void *src, int c, size_t len), memccpy_sse2,
            memccpy_avx2, memccpy_avx2);
#endif
