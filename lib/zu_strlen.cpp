// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// Where none of the four vectors from p holds a NUL.
inline constexpr size_t no_end = ~size_t{0};

// The length of s if it ends in the four vectors from the aligned p, else
// no_end.
ZU_INLINE size_t length_in_block(const char *s, const char *p)
{
    const vec v0 = load(p), v1 = load(p + width), v2 = load(p + 2 * width);
    const vec v3 = load(p + 3 * width);
    if (has_zero(least_of4(v0, v1, v2, v3)))
        return static_cast<size_t>(p - s) + first_zero_of4(v0, v1, v2, v3);
    return no_end;
}

/*
 * The length of s from the aligned vector p on, the bytes of s before p
 * holding no NUL. First the four vectors from p where they lie in its page,
 * in which a text of a few hundred bytes ends; then blocks of four aligned
 * to their size, which never cross a page.
 */
size_t length_from(const char *s, const char *p)
{
    if (page_room(p) >= 4 * width) {
        if (const size_t length = length_in_block(s, p); length != no_end)
            return length;
        p += 4 * width;
    }
    for (; misalignment(p, 4 * width) != 0; p += width)
        if (const mask m = zeros(load(p)); m != 0)
            return static_cast<size_t>(p - s) + first_lane(m);
    for (;; p += 4 * width)
        if (const size_t length = length_in_block(s, p); length != no_end)
            return length;
}

/*
 * Where head_set is another set, its vector at s first, then the aligned
 * vector that holds the next byte, which a longer text reaches without a
 * second look at its first bytes.
 */
ZU_INLINE size_t head_length(const char *s)
{
    if (const head_set::mask m = head_zeros(s); m != 0) [[likely]]
        return first_lane(m);
    const char *const p = align_down(s + head_width, width);
    if (const mask later = zeros(load(p)) & ~first_lanes(static_cast<size_t>(s + head_width - p));
        later != 0)
        return static_cast<size_t>(p - s) + first_lane(later);
    return length_from(s, p + width);
}

/*
 * The first vector is loaded at s when it stays in the page of s, the
 * likely case, and is otherwise the aligned vector holding s.
 */
size_t strlen_vec(const char *s)
{
    if (s == nullptr)
        return 0;
    if constexpr (head_width < width)
        if (in_page(s, head_width)) [[likely]]
            return head_length(s);
    const char *const next = align_down(s, width) + width;
    if (in_page(s, width)) [[likely]] {
        if (const mask m = zeros(loadu(s)); m != 0) [[likely]]
            return first_lane(m);
    } else if (const mask m = drop_lanes(zeros(load(next - width)), misalignment(s, width));
               m != 0) {
        return first_lane(m);
    }
    return length_from(s, next);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

size_t strlen_bytes(const char *s)
{
    if (s == nullptr)
        return 0;
    const char *end = s;
    while (*end != '\0')
        ++end;
    return static_cast<size_t>(end - s);
}

} // namespace

#define ZU_KERNELS "zu_strlen.cpp"
#include "each_isa.h"

/*
 * Counts the bytes of s before its first NUL; an absent s counts 0.
 */
ZU_ROUTINE(size_t, zu_strlen, (const char *s), (s), strlen_bytes, strlen_vec);

#endif
