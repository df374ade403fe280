// SPDX-License-Identifier: MIT
/*
 * The vocabulary entries that a set derives from its own compare to a mask,
 * having no instructions of its own for them: included in fast.h inside
 * the namespace and target region of SSE2, AVX2 and NEON, after the set's
 * own entries. AVX-512 has its own form of each. No include guard: one copy
 * a set.
 */

// Entries for the comparisons of two texts:
// The stops of two vectors, a the first text's: the lanes where they differ
// or a holds a terminator.
inline mask stops(vec a, vec b)
{
    return zeros(keep_equal(a, b));
}

// Entries for byte blocks:
// The lanes where a and b differ.
inline mask ne(vec a, vec b)
{
    return eq(a, b) ^ all_lanes;
}
// The first n bytes of a copy, n below 8, all read first; the bytes from 8
// to 16 that it may copy are the copy's too.
ZU_INLINE void copy_under_8(char *d, const char *s, std::size_t n, char *aside)
{
    copy_bytes_under_8(d, s, n, aside);
}
// The first n bytes of a fill, n below 8, the byte repeated in word; the
// bytes from 8 to 16 that it may write are the fill's too.
ZU_INLINE void fill_under_8(char *p, std::size_t n, narrow_set::vec, uint64_t word, char *aside)
{
    fill_bytes_under_8(p, n, word, aside);
}
