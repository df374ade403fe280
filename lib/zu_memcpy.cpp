#ifdef ZU_KERNEL_PASS

// One step of Piece: a byte, a word or a vector.
template <class Piece> ZU_INLINE void copy_piece(char *d, const char *s)
{
    Piece piece;
    __builtin_memcpy(&piece, s, sizeof piece);
    __builtin_memcpy(d, &piece, sizeof piece);
}

/*
 * The forward byte copy onto a destination that starts gap bytes into its
 * source (0 < gap < n) repeats the first gap bytes of the source. Steps of
 * at most gap bytes, each read after the step before it was written, give
 * the same bytes; the last step is moved back to end at n, and reads only
 * bytes already final.
 */
template <class Piece> ZU_INLINE void copy_in_steps(char *d, const char *s, size_t n)
{
    size_t i = 0;
    for (; n - i >= sizeof(Piece); i += sizeof(Piece))
        copy_piece<Piece>(d + i, s + i);
    if (i < n)
        copy_piece<Piece>(d + n - sizeof(Piece), s + n - sizeof(Piece));
}

ZU_NEVER_INLINE void *copy_repeating(char *d, const char *s, size_t n, size_t gap)
{
    if (gap >= width)
        copy_in_steps<vec>(d, s, n);
    else if (gap >= 8)
        copy_in_steps<uint64_t>(d, s, n);
    else
        copy_in_steps<char>(d, s, n);
    return opaque(d);
}

void *memcpy_vec(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    const size_t gap = gap_above(dst, src);
    if (gap >= len) [[likely]]
        return copy_forward(dst, src, len);
    if (gap == 0)
        return dst;
    return copy_repeating(static_cast<char *>(dst), static_cast<const char *>(src), len, gap);
}

#else

#include "fast.h"
#include "zu.h"

namespace
{

void *memcpy_bytes(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < len; ++i)
        d[i] = s[i];
    return dst;
}

} // namespace

#define ZU_KERNELS "zu_memcpy.cpp"
#include "each_isa.h"

/*
 * Copies len bytes from src to dst strictly forward, as if each byte were
 * read just before it is written, so overlapping blocks have a defined
 * result. Returns dst; absent, with nothing written, when either is absent.
 */
ZU_ROUTINE(void *, zu_memcpy, (void *dst, const void *src, size_t len), (dst, src, len),
           memcpy_bytes, memcpy_vec);

#endif
