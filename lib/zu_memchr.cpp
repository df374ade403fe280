// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// The search from the block's start on, out of line, for the set whose
// first look is another's.
[[gnu::noinline]] inline const char *find_after_head(const char *s, size_t len, char c)
{
    return find_byte(s, len, splat(c));
}

/*
 * The AVX-512 version looks at blocks of up to 32 bytes with AVX2's vectors,
 * which answer sooner, where those bytes lie in one page, and goes on out of
 * line, so that no wider vector is made ready on the way.
 */
[[gnu::aligned(64)]] void *memchr_vec(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    const auto *s = static_cast<const char *>(b);
    const auto byte = static_cast<char>(c);
    if constexpr (head_width < width) {
        if (len <= head_set::width && in_page(s, head_set::width)) [[likely]]
            return found(head_set::match_within(
                s, head_set::eq(head_set::loadu(s), head_set::splat(byte)), len));
        return found(find_after_head(s, len, byte));
    }
    return found(find_byte(s, len, splat(byte)));
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

inline void *found(const char *p)
{
    return const_cast<char *>(p);
}

void *memchr_bytes(const void *b, int c, size_t len)
{
    if (b == nullptr)
        return nullptr;
    const char *const s = static_cast<const char *>(b);
    for (size_t i = 0; i < len; ++i)
        if (s[i] == static_cast<char>(c))
            return found(s + i);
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
