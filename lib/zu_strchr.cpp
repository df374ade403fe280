// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

/*
 * The first stop from the aligned vector p on, the bytes before p holding
 * none: the vector at p first, the one that holds a short text's end, then
 * one vector at a time up to an aligned block of four, which never crosses
 * a page, then four at a time.
 */
char *find_from(const char *p, vec wanted, char c)
{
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
 * The first vector is loaded at s when it stays in the page of s, the
 * likely case, and is otherwise the aligned vector holding s.
 */
char *strchr_vec(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return terminator_of(s);
    const char byte = static_cast<char>(c);
    const vec wanted = splat(byte);
    const char *const next = align_down(s, width) + width;
    if (in_page(s, width)) [[likely]] {
        if (const mask m = zeros(match_or_end(loadu(s), wanted)); m != 0) [[likely]]
            return match(s + first_lane(m), byte);
    } else if (const mask m = drop_lanes(zeros(match_or_end(load(next - width), wanted)),
                                         misalignment(s, width));
               m != 0) {
        return match(s + first_lane(m), byte);
    }
    return find_from(next, wanted, byte);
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
