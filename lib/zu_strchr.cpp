// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * The first stop from the aligned vector p on, the bytes before p holding
 * none: the vector at p first, the one that holds a short text's end, then
 * one vector at a time up to an aligned block of four, which never crosses
 * a page, then four at a time. Given the byte, not its vector: a vector
 * argument would go through memory, for which clang gives every caller a
 * realigned stack frame, on its short path too.
 */
char *find_from(const char *p, char c)
{
    const vec wanted = splat(c);
    do {
        if (const mask m = zeros(match_or_end(load(p), wanted)); m != 0)
            return match(p + first_lane(m), c);
        p += width;
    } while (misalignment(p, 4 * width) != 0);
    for (;; p += 4 * width) {
        const vec v0 = match_or_end(load(p), wanted), v1 = match_or_end(load(p + width), wanted);
        const vec v2 = match_or_end(load(p + 2 * width), wanted);
        const vec v3 = match_or_end(load(p + 3 * width), wanted);
        if (has_zero(least_of4(v0, v1, v2, v3)))
            return match(p + first_zero_of4(v0, v1, v2, v3), c);
    }
}

/*
 * The result for the first stop in stops, the lanes that hold the wanted
 * byte or the terminator, hits those that hold the wanted byte: read from
 * the masks, so that a caller waiting for the result does not wait for a
 * load of the byte as well.
 */
template <class Bits> char *stop_in(const char *at, Bits stops, Bits hits)
{
    // A branch rather than a selection: the usual answer, the byte found,
    // then does not wait for the test.
    if (__builtin_expect((hits & stops & (0 - stops)) != 0, 1))
        return const_cast<char *>(at + first_lane(stops));
    return nullptr;
}

// The first stop among the width bytes from s, which lie in one page, as
// result, returning nullptr; s itself when there is none there.
ZU_INLINE const char *first_look(const char *s, char byte, char *&result)
{
    const vec v = loadu(s), wanted = splat(byte);
    const mask stops = zeros(match_or_end(v, wanted));
    if (stops == 0) [[unlikely]]
        return s;
    result = stop_in(s, stops, eq(v, wanted));
    return nullptr;
}

/*
 * From the first vector on: loaded at s when it stays in the page of s, the
 * likely case, and otherwise the aligned vector holding s.
 */
ZU_INLINE char *find_first(const char *s, char byte)
{
    const char *const next = align_down(s, width) + width;
    char *result;
    if (in_page(s, width)) [[likely]] {
        if (first_look(s, byte, result) == nullptr) [[likely]]
            return result;
    } else {
        const vec v = load(next - width), wanted = splat(byte);
        const size_t skip = misalignment(s, width);
        if (const mask stops = drop_lanes(zeros(match_or_end(v, wanted)), skip); stops != 0)
            return stop_in(s, stops, drop_lanes(eq(v, wanted), skip));
    }
    return find_from(next, byte);
}

// The same, out of line, for the set whose first look is another's.
[[gnu::noinline]] inline char *find_first_after_head(const char *s, char byte)
{
    return find_first(s, byte);
}

/*
 * The AVX-512 version looks at the first 32 bytes with AVX2's vectors
 * first, which answer sooner, and goes on out of line, so that no wider
 * vector is made ready on the way.
 */
char *strchr_vec(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255) [[unlikely]]
        return terminator_of(s);
    const char byte = static_cast<char>(c);
    if constexpr (head_width < width) {
        char *result;
        if (in_page(s, head_set::width)) [[likely]]
            if (head_set::first_look(s, byte, result) == nullptr) [[likely]]
                return result;
        return find_first_after_head(s, byte);
    }
    return find_first(s, byte);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

char *strchr_bytes(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    for (; *s != '\0'; ++s)
        if (*s == static_cast<char>(c))
            return const_cast<char *>(s);
    return nullptr;
}

// The scan stops at the first byte that is the wanted one or the terminator;
// it is a match only in the first case.
[[maybe_unused]] char *match(const char *stop, char wanted)
{
    return *stop == wanted ? const_cast<char *>(stop) : nullptr;
}

} // namespace

#define ZU_KERNELS "zu_strchr.cpp"
#include "each_isa.h"

/*
 * Returns the first byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
ZU_ROUTINE(char *, zu_strchr, (const char *s, int c), (s, c), strchr_bytes, strchr_vec);

#endif
