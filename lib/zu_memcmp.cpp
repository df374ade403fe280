// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// The result for the eight bytes at a and b.
inline int word_difference(const char *a, const char *b)
{
    uint64_t x = 0, y = 0;
    __builtin_memcpy(&x, a, sizeof x);
    __builtin_memcpy(&y, b, sizeof y);
    if (x == y)
        return 0;
    return byte_difference(a, b, first_set(x ^ y) / 8);
}

// The n bytes at a and b eight at a time, the last eight reaching back over
// equal bytes; under eight one at a time. No load leaves the blocks.
ZU_NEVER_INLINE int compare_words(const char *a, const char *b, size_t n)
{
    if (n < 8)
        return memcmp_bytes(a, b, n);
    for (size_t i = 0;; i += 8) {
        const size_t at = i < n - 8 ? i : n - 8;
        if (const int result = word_difference(a + at, b + at); result != 0 || at == n - 8)
            return result;
    }
}

// How many of the n bytes from a and b lie before the nearer page end.
inline size_t stretch(const char *a, const char *b, size_t n)
{
    const size_t room = page_room(a) < page_room(b) ? page_room(a) : page_room(b);
    return n < room ? n : room;
}

// The lanes where the vectors at a + i and b + i differ.
inline mask differ_at(const char *a, const char *b, size_t i)
{
    return ne(loadu(a + i), loadu(b + i));
}

// The result for the differing lanes of the vectors at a + i and b + i.
ZU_INLINE int result_of_lanes(const char *a, const char *b, size_t i, mask differ)
{
    if (differ == 0) [[likely]]
        return 0;
    return byte_difference(a, b, i + first_lane(differ));
}

// differ_first, where there are masked moves: a template, so that the other
// sets never compile the call.
template <class Byte> mask first_differences(const Byte *a, const Byte *b, size_t n)
{
    return differ_first(a, b, n);
}

// The vectors at a + i and b + i, xored: zero where they are equal.
inline vec difference_at(const char *a, const char *b, size_t i)
{
    return bits_xor(loadu(a + i), loadu(b + i));
}

/*
 * The result for the vectors at offsets i, j, k and l, in order and
 * overlapping or not, the bytes before i and those between the vectors
 * equal: one test when they are equal, the likely case.
 */
ZU_INLINE int compare_quad(const char *a, const char *b, size_t i, size_t j, size_t k, size_t l)
{
    const vec any = bits_or(bits_or(difference_at(a, b, i), difference_at(a, b, j)),
                            bits_or(difference_at(a, b, k), difference_at(a, b, l)));
    if (!nonzero(any)) [[likely]]
        return 0;
    if (const mask m = differ_at(a, b, i); m != 0)
        return result_of_lanes(a, b, i, m);
    if (const mask m = differ_at(a, b, j); m != 0)
        return result_of_lanes(a, b, j, m);
    if (const mask m = differ_at(a, b, k); m != 0)
        return result_of_lanes(a, b, k, m);
    return result_of_lanes(a, b, l, differ_at(a, b, l));
}

// The four vectors from offset i on.
ZU_INLINE int compare_round(const char *a, const char *b, size_t i)
{
    return compare_quad(a, b, i, i + width, i + 2 * width, i + 3 * width);
}

/*
 * The first n bytes, up to four vectors of them: those from each end, which
 * reach back over each other, in one test. Below a vector (only where a
 * long block starts near a page end), in words.
 */
ZU_INLINE int compare_head(const char *a, const char *b, size_t n)
{
    if (n < width)
        return compare_words(a, b, n);
    if (n <= 2 * width)
        return compare_quad(a, b, 0, 0, n - width, n - width);
    return compare_quad(a, b, 0, width, n - 2 * width, n - width);
}

/*
 * Long blocks go a stretch at a time: up to the nearer page end of the two
 * blocks, or up to len. Within a stretch every load stays in the pages of
 * its first bytes, and the next stretch is read only once this one is known
 * equal, so a difference ends the comparison before anything past its page
 * is read, whatever len says. The last bytes of a stretch are compared as
 * the round that ends with them.
 */
ZU_NEVER_INLINE int compare_long(const char *a, const char *b, size_t len)
{
    for (size_t i = 0;;) {
        const size_t end = i + stretch(a + i, b + i, len - i);
        for (; end - i >= 4 * width; i += 4 * width)
            if (const int result = compare_round(a, b, i); result != 0)
                return result;
        if (i < end) {
            const int result =
                end >= 4 * width ? compare_round(a, b, end - 4 * width) : compare_head(a, b, end);
            if (result != 0)
                return result;
        }
        if (end == len)
            return 0;
        i = end;
    }
}

// The blocks that the first look leaves, out of line.
ZU_NEVER_INLINE int compare_more(const char *a, const char *b, size_t len)
{
    if (len <= width) {
        // With masked loads, up to the nearer page end at a time: the
        // difference may come before a page a block runs into.
        if constexpr (masked_moves) {
            for (size_t i = 0; i < len;) {
                const size_t k = stretch(a + i, b + i, len - i);
                if (const mask m = first_differences(a + i, b + i, k); m != 0)
                    return byte_difference(a, b, i + first_lane(m));
                i += k;
            }
            return 0;
        }
        if (len == 0)
            return 0;
        return compare_words(a, b, len);
    }
    if (len <= 4 * width)
        return compare_head(a, b, len);
    if (len <= 8 * width) {
        if (const int result = compare_round(a, b, 0); result != 0)
            return result;
        return compare_round(a, b, len - 4 * width);
    }
    return compare_long(a, b, len);
}

// The result of a first look. Short blocks differ about as often as they
// are equal; the difference, which takes more steps, goes on the straight
// path, and equal blocks take the jump.
template <class Bits> ZU_INLINE int first_look_result(const char *a, const char *b, Bits differ)
{
    if (differ == 0) [[unlikely]]
        return 0;
    return byte_difference(a, b, first_lane(differ));
}

/*
 * Up to head_width bytes (32 at most) with masked loads where there are,
 * which need no page test; else with one load of head_set's vector from
 * each block, where neither leaves its page, the likely case. Other blocks
 * of up to a vector with masked loads where there are, else in words. Up to
 * eight vectors, as a short block always was: with loads inside the blocks,
 * in order, without a loop. The entry starts a cache line, which holds the
 * short path.
 */
[[gnu::aligned(64)]] int memcmp_vec(const void *b1, const void *b2, size_t len)
{
    const char *const a = static_cast<const char *>(b1);
    const char *const b = static_cast<const char *>(b2);
    if constexpr (masked_moves) {
        if (len <= head_width) [[likely]]
            return first_look_result(a, b,
                                     static_cast<head_set::mask>(first_differences(a, b, len)));
    } else if (len - 1 < head_width && both_in_page_at_once(a, b, head_width)) [[likely]]
        return first_look_result(a, b,
                                 head_set::ne(head_set::loadu(a), head_set::loadu(b)) &
                                     head_set::first_lanes(len));
    return compare_more(a, b, len);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

// Bytes are ordered as signed values: the difference of the pair at i.
inline int byte_difference(const char *a, const char *b, size_t i)
{
    return static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
}

int memcmp_bytes(const void *b1, const void *b2, size_t len)
{
    const char *const a = static_cast<const char *>(b1);
    const char *const b = static_cast<const char *>(b2);
    for (size_t i = 0; i < len; ++i)
        if (a[i] != b[i])
            return byte_difference(a, b, i);
    return 0;
}

} // namespace

#define ZU_KERNELS "zu_memcmp.cpp"
#include "each_isa.h"

/*
 * Compares the first len bytes of two blocks, bytes taken as signed 8-bit
 * values, up to the first differing pair; reads nothing when len is 0.
 * Returns 0 when they are equal, else that pair's difference (-255..255).
 */
ZU_ROUTINE(int, zu_memcmp, (const void *b1, const void *b2, size_t len), (b1, b2, len),
           memcmp_bytes, memcmp_vec);

#endif
