// SPDX-License-Identifier: MIT
/*
 * The vocabulary entries that a set may derive from its other ones: included
 * in fast.h inside the namespace and target region of every set, after the
 * set's own entries. Each is a template, a default: a set that has
 * instructions of its own for an entry (AVX-512's compares to a mask, its
 * masked moves) defines it as a plain function, which overload resolution
 * takes over the template. No include guard: one copy a set.
 */

// Entries for the comparisons of two texts:
// The stops of two vectors, a the first text's: the lanes where they differ
// or a holds a terminator.
template <class Vec> ZU_INLINE mask stops(Vec a, Vec b)
{
    return zeros(keep_equal(a, b));
}

// The zero bytes of v, the compare in any registers (see AVX2's).
template <class Vec> ZU_INLINE mask zeros_unpinned(Vec v)
{
    return zeros(v);
}

// Entries for byte blocks:
// Ends a path's use of wide registers (see AVX2's): nothing to end here.
template <class = void> ZU_INLINE void end_wide() {}
// The lanes where a and b differ.
template <class Vec> ZU_INLINE mask ne(Vec a, Vec b)
{
    return eq(a, b) ^ all_lanes;
}
// The first n bytes of a copy, n below 8, all read first; the bytes from 8
// to 16 that it may copy are the copy's too.
template <class Byte>
ZU_INLINE void copy_under_8(Byte *d, const char *s, std::size_t n, char *aside)
{
    copy_bytes_under_8(d, s, n, aside);
}
// The first n bytes of a fill, n below 16, the byte repeated in word; the
// bytes from 16 to 32 that it may write are the fill's too.
template <class Byte>
ZU_INLINE void fill_under_16(Byte *p, std::size_t n, narrow_set::vec, uint64_t word, char *aside)
{
    fill_bytes_under_8(p, n, word, aside);
    put_two_or_aside(p, n, word, aside);
}
