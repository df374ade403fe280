#include "zu.h"

#include <cstdint>

namespace
{

void *revmemcpy(void *dst, const void *src, size_t len)
{
    unsigned char *d = static_cast<unsigned char *>(dst);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    for (size_t k = len; k > 0; --k)
        d[k - 1] = s[k - 1];
    return dst;
}

} // namespace

/*
 * Copies len bytes from src to dst; overlapping blocks end with dst holding
 * src's former bytes. Returns dst; absent, with nothing written, when either
 * is absent.
 */
void *zu_memmove(void *dst, const void *src, size_t len)
{
    if (dst == nullptr || src == nullptr)
        return nullptr;
    const auto d = reinterpret_cast<std::uintptr_t>(dst);
    const auto s = reinterpret_cast<std::uintptr_t>(src);
    // A forward copy is safe whenever the destination starts below the source.
    if (d < s)
        zu_memcpy(dst, src, len);
    else if (d > s)
        revmemcpy(dst, src, len);
    return dst;
}
