#include "zu.h"

/*
 * Returns the last byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
char *zu_strrchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    const char *p = s + zu_strlen(s);
    if (c <= 0 || c > 255)
        return const_cast<char *>(p);
    const char wanted = static_cast<char>(c);
    while (p > s)
        if (*--p == wanted)
            return const_cast<char *>(p);
    return nullptr;
}
