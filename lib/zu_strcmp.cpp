// SPDX-License-Identifier: MIT
#include "fast.h"
#include "zu.h"

namespace
{

[[maybe_unused]] int strcmp_bytes(const char *s1, const char *s2)
{
    size_t i = 0;
    while (s1[i] == s2[i] && s1[i] != '\0')
        ++i;
    return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
}

#if !ZU_EXACT

/*
 * The vector versions read s1 in aligned chunks and load the same bytes of
 * s2 unaligned, each load only where it stays in a page holding a byte of
 * s2: a load starts at a byte of s2 or, for s1's first chunk, less than a
 * chunk before s2 in the same page; and it runs into the next page only once
 * the bytes of s2 up to that page's start are seen to hold no terminator.
 * Where that is not so, s2 ends within its page, and the bytes left are
 * compared one by one.
 *
 * Steps: a first chunk, taken unaligned at both first bytes where neither
 * load leaves its page, else the chunk holding s1's first byte; single
 * chunks up to an aligned block of four; then whole blocks, and single
 * chunks again where the loads of s2 for a block would cross a page.
 */

// The first `count` bytes one by one: true, with the result, at a stop.
bool compare_head(const char *s1, const char *s2, size_t count, int &result)
{
    for (size_t j = 0; j < count; ++j)
        if (s1[j] != s2[j] || s1[j] == '\0') {
            result = signed_difference(s1[j], s2[j]);
            return true;
        }
    return false;
}

int difference_at(const char *s1, const char *s2, size_t i)
{
    return signed_difference(s1[i], s2[i]);
}

/*
 * From byte i on, i being where an aligned chunk of s1 starts, the bytes
 * before it being equal and not terminators. Kept out of line so that the
 * first step, enough for short texts, stays short.
 */

[[gnu::noinline]] int strcmp_from16(const char *s1, const char *s2, size_t i)
{
    for (;; i += 16) {
        if (misalignment(s1 + i, 64) == 0)
            for (; page_room(s2 + i) >= 64; i += 64)
                if (const size_t at = pair_block_stop16(s1 + i, s2 + i); at != 64)
                    return difference_at(s1, s2, i + at);
        if (page_room(s2 + i) < 16 && !runs_past_page16(s2 + i))
            return strcmp_bytes(s1 + i, s2 + i);
        if (const uint32_t mask = pair_stop_mask16(s1 + i, s2 + i); mask != 0)
            return difference_at(s1, s2, i + first_set(mask));
    }
}

[[gnu::noinline]] ZU_AVX2 int strcmp_from32(const char *s1, const char *s2, size_t i)
{
    for (;; i += 32) {
        if (misalignment(s1 + i, 128) == 0)
            for (; page_room(s2 + i) >= 128; i += 128)
                if (const size_t at = pair_block_stop32(s1 + i, s2 + i); at != 128)
                    return difference_at(s1, s2, i + at);
        if (page_room(s2 + i) < 32 && !runs_past_page32(s2 + i))
            return strcmp_bytes(s1 + i, s2 + i);
        if (const uint32_t mask = pair_stop_mask32(s1 + i, s2 + i); mask != 0)
            return difference_at(s1, s2, i + first_set(mask));
    }
}

[[gnu::noinline]] ZU_AVX512 int strcmp_from64(const char *s1, const char *s2, size_t i)
{
    for (;; i += 64) {
        if (i >= far_scan)
            return strcmp_from32(s1, s2, i);
        if (misalignment(s1 + i, 256) == 0)
            for (; page_room(s2 + i) >= 256 && i < far_scan; i += 256)
                if (const size_t at = pair_block_stop64(s1 + i, s2 + i); at != 256)
                    return difference_at(s1, s2, i + at);
        if (page_room(s2 + i) < 64 && !runs_past_page64(s2 + i))
            return strcmp_bytes(s1 + i, s2 + i);
        if (const uint64_t mask = pair_stop_mask64(s1 + i, s2 + i); mask != 0)
            return difference_at(s1, s2, i + first_set(mask));
    }
}

/*
 * The first step when s2 lies near an edge of its page: the bytes of s2 for
 * the first chunk of s1 are loaded only when that is safe (see
 * head_loadable16), else compared one by one. Rare, so kept out of line.
 */

[[gnu::noinline]] int strcmp_edge16(const char *s1, const char *s2)
{
    const size_t skew = misalignment(s1, 16);
    if (head_loadable16(s2, skew, ~size_t{0})) {
        if (const uint32_t mask = pair_stop_mask16(s1 - skew, s2 - skew) >> skew; mask != 0)
            return difference_at(s1, s2, first_set(mask));
    } else if (int result = 0; compare_head(s1, s2, 16 - skew, result)) {
        return result;
    }
    return strcmp_from16(s1, s2, 16 - skew);
}

[[gnu::noinline]] ZU_AVX2 int strcmp_edge32(const char *s1, const char *s2)
{
    const size_t skew = misalignment(s1, 32);
    if (head_loadable32(s2, skew, ~size_t{0})) {
        if (const uint32_t mask = pair_stop_mask32(s1 - skew, s2 - skew) >> skew; mask != 0)
            return difference_at(s1, s2, first_set(mask));
    } else if (int result = 0; compare_head(s1, s2, 32 - skew, result)) {
        return result;
    }
    return strcmp_from32(s1, s2, 32 - skew);
}

[[gnu::noinline]] ZU_AVX512 int strcmp_edge64(const char *s1, const char *s2)
{
    const size_t skew = misalignment(s1, 64);
    if (head_loadable64(s2, skew, ~size_t{0})) {
        if (const uint64_t mask = pair_stop_mask64(s1 - skew, s2 - skew) >> skew; mask != 0)
            return difference_at(s1, s2, first_set(mask));
    } else if (int result = 0; compare_head(s1, s2, 64 - skew, result)) {
        return result;
    }
    return strcmp_from64(s1, s2, 64 - skew);
}

/*
 * The first step, enough for short texts: a chunk from both first bytes
 * when neither load leaves its page; else the chunk of s1 holding its first
 * byte, against as many bytes of s2 starting as far before it.
 */

int strcmp_sse2(const char *s1, const char *s2)
{
    if (both_in_page(s1, s2, 16)) [[likely]] {
        if (const uint32_t mask = pair_stop_mask16u(s1, s2); mask != 0)
            return difference_at(s1, s2, first_set(mask));
        return strcmp_from16(s1, s2, 16 - misalignment(s1, 16));
    }
    const size_t skew = misalignment(s1, 16);
    if (!in_page_span(s2, skew, 16)) [[unlikely]]
        return strcmp_edge16(s1, s2);
    const uint32_t mask = pair_stop_mask16(s1 - skew, s2 - skew) >> skew;
    if (mask != 0)
        return difference_at(s1, s2, first_set(mask));
    return strcmp_from16(s1, s2, 16 - skew);
}

ZU_AVX2 int strcmp_avx2(const char *s1, const char *s2)
{
    if (both_in_page(s1, s2, 32)) [[likely]] {
        if (const uint32_t mask = pair_stop_mask32u(s1, s2); mask != 0)
            return difference_at(s1, s2, first_set(mask));
        return strcmp_from32(s1, s2, 32 - misalignment(s1, 32));
    }
    const size_t skew = misalignment(s1, 32);
    if (!in_page_span(s2, skew, 32)) [[unlikely]]
        return strcmp_edge32(s1, s2);
    const uint32_t mask = pair_stop_mask32(s1 - skew, s2 - skew) >> skew;
    if (mask != 0)
        return difference_at(s1, s2, first_set(mask));
    return strcmp_from32(s1, s2, 32 - skew);
}

ZU_AVX512 int strcmp_avx512(const char *s1, const char *s2)
{
    if (both_in_page(s1, s2, 64)) [[likely]] {
        if (const uint64_t mask = pair_stop_mask64u(s1, s2); mask != 0)
            return difference_at(s1, s2, first_set(mask));
        return strcmp_from64(s1, s2, 64 - misalignment(s1, 64));
    }
    const size_t skew = misalignment(s1, 64);
    if (!in_page_span(s2, skew, 64)) [[unlikely]]
        return strcmp_edge64(s1, s2);
    const uint64_t mask = pair_stop_mask64(s1 - skew, s2 - skew) >> skew;
    if (mask != 0)
        return difference_at(s1, s2, first_set(mask));
    return strcmp_from64(s1, s2, 64 - skew);
}

#endif

} // namespace

/*
 * Compares two present texts byte by byte, bytes taken as signed 8-bit
 * values. Returns 0 when they are equal, else the first differing byte of s1
 * minus that of s2 (-255..255).
 */
#if ZU_EXACT
int zu_strcmp(const char *s1, const char *s2)
{
    return strcmp_bytes(s1, s2);
}
#else
ZU_DISPATCH(int, zu_strcmp, (const char *s1, const char *s2), strcmp_sse2, strcmp_avx2,
            strcmp_avx512);
#endif
