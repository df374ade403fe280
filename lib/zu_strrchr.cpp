// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * The text is read once, forward, carrying its last match so far. Given the
 * masks of terminators (ends) and matches (hits) of the bytes from `at`:
 * notes in `last` the last match before the first terminator and tells
 * whether the text ends there. The wanted byte is never 0, so no hit is the
 * terminator itself.
 */
bool ends_here(const char *at, mask ends, mask hits, const char *&last)
{
    if (ends != 0)
        hits &= ends ^ (ends - 1); // the lanes before the first terminator, and its first bit
    if (hits != 0)
        last = at + last_lane(hits);
    return ends != 0;
}

// The same for the vector v of the bytes from at.
bool ends_in(const char *at, vec v, vec wanted, const char *&last)
{
    return ends_here(at, zeros(v), eq(v, wanted), last);
}

// The last match in a block of four vectors that holds one.
ZU_INLINE const char *last_in_block(const char *block, vec wanted)
{
    for (const char *p = block + 3 * width;; p -= width)
        if (const mask hits = eq(load(p), wanted); hits != 0)
            return p + last_lane(hits);
}

/*
 * The scan from the aligned vector p on, the bytes before p holding no
 * terminator and `last` their last match: the vector at p first, then one
 * vector at a time up to an aligned block of four, which never crosses a
 * page, then four at a time, noting only the last block with a match; that
 * block and the one holding the terminator are then looked at vector by
 * vector. One test on each vector or block tells it apart when it holds
 * neither a match nor the terminator. Given the byte c, not its vector: a
 * vector handed to a call may go through the stack, which is then realigned.
 */
const char *last_from(const char *p, char c, const char *last)
{
    const vec wanted = splat(c);
    do {
        const vec v = load(p);
        if (has_zero(match_or_end(v, wanted)) && ends_in(p, v, wanted, last))
            return last;
        p += width;
    } while (misalignment(p, 4 * width) != 0);
    const char *block = nullptr;
    for (;; p += 4 * width) {
        const vec v0 = load(p), v1 = load(p + width), v2 = load(p + 2 * width);
        const vec v3 = load(p + 3 * width);
        const vec any = least_of4(match_or_end(v0, wanted), match_or_end(v1, wanted),
                                  match_or_end(v2, wanted), match_or_end(v3, wanted));
        if (!has_zero(any)) [[likely]]
            continue;
        if (!has_zero(least_of4(v0, v1, v2, v3))) {
            block = p;
            continue;
        }
        if (block != nullptr)
            last = last_in_block(block, wanted);
        while (!ends_in(p, load(p), wanted, last))
            p += width;
        return last;
    }
}

/*
 * The first vector is loaded at s when it stays in the page of s, the
 * likely case, and is otherwise the aligned vector holding s.
 */
[[gnu::noinline]] const char *last_of_text(const char *s, char c)
{
    const vec wanted = splat(c);
    const char *last = nullptr;
    const char *const next = align_down(s, width) + width;
    if (in_page(s, width)) [[likely]] {
        if (ends_in(s, loadu(s), wanted, last)) [[likely]]
            return const_cast<char *>(last);
    } else {
        const vec v = load(next - width);
        const std::size_t skew = misalignment(s, width);
        if (ends_here(s, drop_lanes(zeros(v), skew), drop_lanes(eq(v, wanted), skew), last))
            return last;
    }
    return last_from(next, c, last);
}

/*
 * The first look, at the head_width bytes from s, which lie in its page:
 * when the text ends there, its result as `last`, found without a branch
 * but the one on the end.
 */
ZU_INLINE bool ends_in_head(const char *s, char c, const char *&last)
{
    const head_set::vec v = head_set::loadu(s);
    const head_set::mask ends = head_set::zeros(v);
    if (ends == 0) [[unlikely]]
        return false;
    // The lanes up to the first terminator, which is not a hit.
    const head_set::mask hits = head_set::eq(v, head_set::splat(c)) & (ends ^ (ends - 1));
    // The byte found, the usual answer, on the straight path.
    last = __builtin_expect(hits != 0, 1) ? s + last_set(hits) / head_set::lane_bits : nullptr;
    return true;
}

/*
 * A text that ends within the first look, in head_set's vectors, takes no
 * other step; the others go on out of line, by a tail call.
 */
char *strrchr_vec(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255) [[unlikely]]
        return terminator_of(s);
    const char byte = static_cast<char>(c);
    if (const char *last = nullptr; in_page(s, head_width) && ends_in_head(s, byte, last))
        [[likely]]
        return const_cast<char *>(last);
    return const_cast<char *>(last_of_text(s, byte));
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strrchr_bytes(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    const char *p = s + zu_strlen(s);
    if (c <= 0 || c > 255)
        return const_cast<char *>(p);
    while (p > s)
        if (*--p == static_cast<char>(c))
            return const_cast<char *>(p);
    return nullptr;
}

} // namespace

#define ZU_KERNELS "zu_strrchr.cpp"
#include "each_isa.h"

/*
 * Returns the last byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
ZU_ROUTINE(char *, zu_strrchr, (const char *s, int c), (s, c), strrchr_bytes, strrchr_vec);

#endif
