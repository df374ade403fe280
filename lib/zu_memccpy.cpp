// SPDX-License-Identifier: MIT
#ifdef ZU_KERNEL_PASS

// Small enough to stay in the first-level cache between search and copy.
inline constexpr size_t window = 4096;

/*
 * Window by window: the stop byte is looked for before anything of the
 * window is copied, then the window is copied up to and with the stop byte,
 * or whole. A window is copied after it was searched and before the next one
 * is, so a destination below the source is copied right.
 */
ZU_NEVER_INLINE void *copy_windows(char *d, const char *s, char stop, size_t len)
{
    const vec byte = splat(stop);
    for (size_t i = 0;; i += window) {
        const size_t n = len - i < window ? len - i : window;
        if (const char *hit = find_byte(s + i, n, byte); hit != nullptr) {
            const size_t end = static_cast<size_t>(hit - s) + 1;
            copy_forward(d + i, s + i, end - i);
            return d + end;
        }
        copy_forward(d + i, s + i, n);
        if (n == len - i)
            return nullptr;
    }
}

// Copies the len <= short_copy_max bytes from s up to and with the stop
// byte at hit, or all of them without one; the result of memccpy.
ZU_INLINE void *copy_through(char *d, const char *s, const char *hit, size_t len)
{
    const size_t n = hit != nullptr ? static_cast<size_t>(hit - s) + 1 : len;
    return copy_short(d, s, n, hit != nullptr ? d + n : nullptr);
}

// A block for one short copy, searched whole first.
ZU_NEVER_INLINE void *copy_block(char *d, const char *s, char stop, size_t len)
{
    return copy_through(d, s, find_byte(s, len, splat(stop)), len);
}

/*
 * A block of up to a vector whose vector may be loaded, the likely case, is
 * searched and copied at once. The others are side paths reached by tail
 * calls, so that the short one needs no stack frame. The entry starts a
 * cache line, which holds most of the short path.
 */
[[gnu::aligned(64)]] void *memccpy_vec(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr || len == 0)
        return nullptr;
    auto *const d = static_cast<char *>(dst);
    const auto *const s = static_cast<const char *>(src);
    const char stop = static_cast<char>(c);
    // d inside [s, s + len): the byte loop reads bytes it has written.
    if (gap_above(d, s) < len) [[unlikely]]
        return copy_overlapping(d, s, c, len);
    if (first_vector_in_page(s, len)) [[likely]] {
        // The stop found, the usual case, on the straight path, the copy's
        // length taken from the mask itself.
        const mask hits = eq(first_vector(s, len), splat(stop)) & first_lanes(len);
        if (hits == 0) [[unlikely]]
            return copy_through(d, s, nullptr, len);
        const size_t last = first_lane_wide(hits);
        if (last < short_copy) [[likely]]
            return copy_to_last(d, s, last, d + last + 1);
        return copy_through(d, s, s + last, len);
    }
    if (len <= short_copy_max)
        return copy_block(d, s, stop, len);
    return copy_windows(d, s, stop, len);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

void *memccpy_bytes(void *dst, const void *src, int c, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *const d = static_cast<char *>(dst);
    const auto *const s = static_cast<const char *>(src);
    for (size_t i = 0; i < len; ++i)
        if ((d[i] = s[i]) == static_cast<char>(c))
            return d + i + 1;
    return nullptr;
}

// d starts inside the source, gap bytes on (or at it, gap 0). The byte loop
// copies the first gap bytes of the source, then bytes it has itself
// written, which repeat them: if the stop byte is not among the first gap
// bytes it never comes, and the copy is the forward copy of all len bytes.
[[maybe_unused, gnu::noinline]] void *copy_overlapping(char *d, const char *s, int c, size_t len)
{
    const auto gap = static_cast<size_t>(d - s);
    const void *hit = zu_memchr(s, c, gap == 0 ? len : gap);
    if (hit == nullptr) {
        if (gap != 0)
            zu_memcpy(d, s, len);
        return nullptr;
    }
    const size_t n = static_cast<size_t>(static_cast<const char *>(hit) - s) + 1;
    if (gap != 0)
        zu_memcpy(d, s, n); // n <= gap: the two stretches do not overlap
    return d + n;
}

} // namespace

#define ZU_KERNELS "zu_memccpy.cpp"
#include "each_isa.h"

/*
 * Copies bytes from src to dst, forward, until it has copied a byte equal to
 * the low eight bits of c or len bytes; nothing after the stop byte is
 * written. Returns the byte of dst just after the copied stop byte; absent
 * when there was none or dst or src is absent.
 */
ZU_ROUTINE(void *, zu_memccpy, (void *dst, const void *src, int c, size_t len), (dst, src, c, len),
           memccpy_bytes, memccpy_vec);

#endif
