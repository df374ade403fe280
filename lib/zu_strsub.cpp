// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Returns a new text of the len bytes of s that begin at index start, NULs
 * included, followed by a terminator. The range must lie within s's storage.
 * Absent when s is absent, when len + 1 overflows or when memory runs out.
 */
char *zu_strsub(const char *s, uint32_t start, size_t len)
{
    if (s == nullptr || len == SIZE_MAX)
        return nullptr;
    char *sub = static_cast<char *>(std::malloc(len + 1));
    if (sub == nullptr)
        return nullptr;
    zu_memcpy(sub, s + start, len);
    sub[len] = '\0';
    return sub;
}
