// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Returns a new copy of s, terminator included.
 * Absent when s is absent or when memory runs out.
 */
char *zu_strdup(const char *s)
{
    if (s == nullptr)
        return nullptr;
    const size_t size = zu_strlen(s) + 1;
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy == nullptr)
        return nullptr;
    return static_cast<char *>(zu_memcpy(copy, s, size));
}
