// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Returns a new text holding the bytes of s1 followed by those of s2.
 * Absent when either is absent or when memory runs out.
 */
char *zu_strjoin(const char *s1, const char *s2)
{
    if (s1 == nullptr || s2 == nullptr)
        return nullptr;
    const size_t len1 = zu_strlen(s1);
    char *joined = static_cast<char *>(std::malloc(len1 + zu_strlen(s2) + 1));
    if (joined == nullptr)
        return nullptr;
    zu_strcpy(joined, s1);
    zu_strcpy(joined + len1, s2);
    return joined;
}
