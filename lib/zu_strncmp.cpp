// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] int strncmp_bytes(const char *s1, const char *s2, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s1[i] != s2[i])
            return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
        if (s1[i] == '\0')
            return 0;
    }
    return 0;
}

#if !ZU_EXACT

/*
 * The steps of zu_strcmp, bounded by the count: after the first chunk, s1
 * is read in aligned chunks and blocks, each holding a byte before byte n,
 * and the same bytes of s2 are loaded unaligned only where the load stays in
 * a page holding a byte of s2 before byte n. A load that would run into the
 * next page is made only when s2 goes on there before byte n; otherwise the
 * few bytes left before the page's end, or before byte n, are compared one
 * by one.
 */

// The result for a first stop at byte `at` (n when there is none before
// it): the difference there when it lies before byte n, else 0.
int result_at(const char *s1, const char *s2, size_t at, size_t n)
{
    return at < n ? signed_difference(s1[at], s2[at]) : 0;
}

// The first bytes up to `end` one by one: true, with the result, when the
// comparison ends there.
bool compare_head(const char *s1, const char *s2, size_t end, size_t n, int &result)
{
    for (size_t j = 0; j < end; ++j) {
        if (j == n || s1[j] != s2[j] || s1[j] == '\0') {
            result = j == n ? 0 : signed_difference(s1[j], s2[j]);
            return true;
        }
    }
    result = 0;
    return end >= n;
}

/*
 * From byte i on, i < n being where an aligned chunk of s1 starts, the bytes
 * before it being equal and not terminators. Kept out of line so that the
 * first step, enough for short texts, stays short.
 */

[[gnu::noinline]] int strncmp_from16(const char *s1, const char *s2, size_t i, size_t n)
{
    for (;; i += 16) { // i < n
        if (misalignment(s1 + i, 64) == 0)
            for (; page_room(s2 + i) >= 64; i += 64)
                if (const size_t at = pair_block_stop16(s1 + i, s2 + i); at != 64 || n - i <= 64)
                    return result_at(s1, s2, at != 64 ? i + at : n, n);
        if (const size_t room = page_room(s2 + i);
            room < 16 && (i + room >= n || !runs_past_page16(s2 + i)))
            return strncmp_bytes(s1 + i, s2 + i, n - i);
        const uint32_t mask = pair_stop_mask16(s1 + i, s2 + i);
        if (mask != 0 || n - i <= 16)
            return result_at(s1, s2, mask != 0 ? i + first_set(mask) : n, n);
    }
}

[[gnu::noinline]] ZU_AVX2 int strncmp_from32(const char *s1, const char *s2, size_t i, size_t n)
{
    for (;; i += 32) { // i < n
        if (misalignment(s1 + i, 128) == 0)
            for (; page_room(s2 + i) >= 128; i += 128)
                if (const size_t at = pair_block_stop32(s1 + i, s2 + i); at != 128 || n - i <= 128)
                    return result_at(s1, s2, at != 128 ? i + at : n, n);
        if (const size_t room = page_room(s2 + i);
            room < 32 && (i + room >= n || !runs_past_page32(s2 + i)))
            return strncmp_bytes(s1 + i, s2 + i, n - i);
        const uint32_t mask = pair_stop_mask32(s1 + i, s2 + i);
        if (mask != 0 || n - i <= 32)
            return result_at(s1, s2, mask != 0 ? i + first_set(mask) : n, n);
    }
}

[[gnu::noinline]] ZU_AVX512 int strncmp_from64(const char *s1, const char *s2, size_t i, size_t n)
{
    for (;; i += 64) { // i < n
        if (i >= far_scan)
            return strncmp_from32(s1, s2, i, n);
        if (misalignment(s1 + i, 256) == 0)
            for (; page_room(s2 + i) >= 256 && i < far_scan; i += 256)
                if (const size_t at = pair_block_stop64(s1 + i, s2 + i); at != 256 || n - i <= 256)
                    return result_at(s1, s2, at != 256 ? i + at : n, n);
        if (const size_t room = page_room(s2 + i);
            room < 64 && (i + room >= n || !runs_past_page64(s2 + i)))
            return strncmp_bytes(s1 + i, s2 + i, n - i);
        const uint64_t mask = pair_stop_mask64(s1 + i, s2 + i);
        if (mask != 0 || n - i <= 64)
            return result_at(s1, s2, mask != 0 ? i + first_set(mask) : n, n);
    }
}

/*
 * The first step when s2 lies near an edge of its page: the bytes of s2 for
 * the first chunk of s1 are loaded only when that is safe (see
 * head_loadable16), else compared one by one. Rare, so kept out of line.
 */

[[gnu::noinline]] int strncmp_edge16(const char *s1, const char *s2, size_t n)
{
    const size_t skew = misalignment(s1, 16);
    if (head_loadable16(s2, skew, n)) {
        const uint32_t mask = pair_stop_mask16(s1 - skew, s2 - skew) >> skew;
        if (mask != 0 || 16 - skew >= n)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    } else if (int head = 0; compare_head(s1, s2, 16 - skew, n, head)) {
        return head;
    }
    return strncmp_from16(s1, s2, 16 - skew, n);
}

[[gnu::noinline]] ZU_AVX2 int strncmp_edge32(const char *s1, const char *s2, size_t n)
{
    const size_t skew = misalignment(s1, 32);
    if (head_loadable32(s2, skew, n)) {
        const uint32_t mask = pair_stop_mask32(s1 - skew, s2 - skew) >> skew;
        if (mask != 0 || 32 - skew >= n)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    } else if (int head = 0; compare_head(s1, s2, 32 - skew, n, head)) {
        return head;
    }
    return strncmp_from32(s1, s2, 32 - skew, n);
}

[[gnu::noinline]] ZU_AVX512 int strncmp_edge64(const char *s1, const char *s2, size_t n)
{
    const size_t skew = misalignment(s1, 64);
    if (head_loadable64(s2, skew, n)) {
        const uint64_t mask = pair_stop_mask64(s1 - skew, s2 - skew) >> skew;
        if (mask != 0 || 64 - skew >= n)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    } else if (int head = 0; compare_head(s1, s2, 64 - skew, n, head)) {
        return head;
    }
    return strncmp_from64(s1, s2, 64 - skew, n);
}

/*
 * The first step, enough for short texts: a chunk from both first bytes
 * when neither load leaves its page; else the chunk of s1 holding its first
 * byte, against as many bytes of s2 starting as far before it.
 */

int strncmp_sse2(const char *s1, const char *s2, uint32_t count)
{
    if (count == 0)
        return 0;
    const size_t n = count;
    if (both_in_page(s1, s2, 16)) [[likely]] {
        const uint32_t mask = pair_stop_mask16u(s1, s2);
        if (mask != 0 || n <= 16)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
        return strncmp_from16(s1, s2, 16 - misalignment(s1, 16), n);
    }
    const size_t skew = misalignment(s1, 16);
    if (!in_page_span(s2, skew, 16)) [[unlikely]]
        return strncmp_edge16(s1, s2, n);
    const uint32_t mask = pair_stop_mask16(s1 - skew, s2 - skew) >> skew;
    if (mask != 0 || 16 - skew >= n)
        return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    return strncmp_from16(s1, s2, 16 - skew, n);
}

ZU_AVX2 int strncmp_avx2(const char *s1, const char *s2, uint32_t count)
{
    if (count == 0)
        return 0;
    const size_t n = count;
    if (both_in_page(s1, s2, 32)) [[likely]] {
        const uint32_t mask = pair_stop_mask32u(s1, s2);
        if (mask != 0 || n <= 32)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
        return strncmp_from32(s1, s2, 32 - misalignment(s1, 32), n);
    }
    const size_t skew = misalignment(s1, 32);
    if (!in_page_span(s2, skew, 32)) [[unlikely]]
        return strncmp_edge32(s1, s2, n);
    const uint32_t mask = pair_stop_mask32(s1 - skew, s2 - skew) >> skew;
    if (mask != 0 || 32 - skew >= n)
        return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    return strncmp_from32(s1, s2, 32 - skew, n);
}

ZU_AVX512 int strncmp_avx512(const char *s1, const char *s2, uint32_t count)
{
    if (count == 0)
        return 0;
    const size_t n = count;
    if (both_in_page(s1, s2, 64)) [[likely]] {
        const uint64_t mask = pair_stop_mask64u(s1, s2);
        if (mask != 0 || n <= 64)
            return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
        return strncmp_from64(s1, s2, 64 - misalignment(s1, 64), n);
    }
    const size_t skew = misalignment(s1, 64);
    if (!in_page_span(s2, skew, 64)) [[unlikely]]
        return strncmp_edge64(s1, s2, n);
    const uint64_t mask = pair_stop_mask64(s1 - skew, s2 - skew) >> skew;
    if (mask != 0 || 64 - skew >= n)
        return result_at(s1, s2, mask != 0 ? first_set(mask) : n, n);
    return strncmp_from64(s1, s2, 64 - skew, n);
}

#endif

} // namespace

/*
 * Compares at most n bytes of two texts as zu_strcmp does; reads neither
 * text when n is 0. Returns 0 when those bytes are equal, else the signed
 * difference of the first differing pair.
 */
#if ZU_EXACT
int zu_strncmp(const char *s1, const char *s2, uint32_t n)
{
    return strncmp_bytes(s1, s2, n);
}
#else
ZU_DISPATCH(int, zu_strncmp, (const char *s1, const char *s2, uint32_t n), strncmp_sse2,
            strncmp_avx2, strncmp_avx512);
#endif
