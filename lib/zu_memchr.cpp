// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// The entry starts a cache line, which holds the path up to a vector.
[[gnu::aligned(64)]] void *memchr_vec(const void *b, int c, size_t len)
{
    if (b == nullptr || len == 0)
        return nullptr;
    return found(find_byte(static_cast<const char *>(b), len, splat(static_cast<char>(c))));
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
