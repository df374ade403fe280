#ifdef ZU_KERNEL_PASS

// The first match of a vector at p whose first `left` bytes belong to the
// block; absent when there is none.
inline void *match_within(const char *p, mask matches, size_t left)
{
    const mask m = matches & first_lanes(left);
    return m != 0 ? found(p, first_set(m)) : nullptr;
}

/*
 * The search from the aligned vector p on, which holds the block's next
 * byte, `left` bytes of the block from p on. A vector is read only when
 * those before it hold no match, and a round of four only when it lies in
 * one aligned block of four vectors, which never crosses a page, and in the
 * block: the search reads nothing past the page of the byte it finds.
 */
void *memchr_from(const char *p, size_t left, vec byte)
{
    for (;; p += width, left -= width) {
        if (misalignment(p, 4 * width) == 0)
            for (; left > 4 * width; p += 4 * width, left -= 4 * width) {
                const vec v0 = bits_xor(load(p), byte), v1 = bits_xor(load(p + width), byte);
                const vec v2 = bits_xor(load(p + 2 * width), byte);
                const vec v3 = bits_xor(load(p + 3 * width), byte);
                if (zeros(least_of4(v0, v1, v2, v3)) != 0)
                    return found(p, first_zero_of4(v0, v1, v2, v3));
            }
        const mask m = eq(load(p), byte);
        if (left <= width)
            return match_within(p, m, left);
        if (m != 0)
            return found(p, first_set(m));
    }
}

/*
 * The first vector is loaded at b when it stays in the page of b, the
 * likely case, and is otherwise the aligned vector holding b, whose bytes
 * from b on end the page.
 */
void *memchr_vec(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    const char *const s = static_cast<const char *>(b);
    const char *const next = align_down(s, width) + width;
    const vec byte = splat(static_cast<char>(c));
    mask m;
    size_t seen; // bytes of the block that m covers
    if (in_page(s, width)) [[likely]] {
        m = eq(loadu(s), byte);
        seen = width;
    } else {
        m = eq(load(next - width), byte) >> misalignment(s, width);
        seen = static_cast<size_t>(next - s);
    }
    if (len <= seen) [[likely]]
        return match_within(s, m, len);
    if (m != 0) [[likely]]
        return found(s, first_set(m));
    return memchr_from(next, len - static_cast<size_t>(next - s), byte);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

inline void *found(const char *p, size_t index)
{
    return const_cast<char *>(p + index);
}

void *memchr_bytes(const void *b, int c, size_t len)
{
    if (b == nullptr)
        return nullptr;
    const char *const s = static_cast<const char *>(b);
    for (size_t i = 0; i < len; ++i)
        if (s[i] == static_cast<char>(c))
            return found(s, i);
    return nullptr;
}

} // namespace

#define ZU_KERNELS "zu_memchr.cpp"
#include "each_isa.h"

/*
 * Looks through the first len bytes of b, in order, for the low eight bits
 * of c, and stops at the first match. Returns that byte; absent when there
 * is none or b is absent.
 */
ZU_ROUTINE(void *, zu_memchr, (const void *b, int c, size_t len), (b, c, len), memchr_bytes,
           memchr_vec);

#endif
