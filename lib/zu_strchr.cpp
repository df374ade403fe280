#include "zu.h"

/*
 * Returns the first byte of s equal to c, for c in 1..255; the terminator of
 * s for any other c; absent when s does not hold c or s is absent.
 */
char *zu_strchr(const char *s, int c)
{
    if (s == nullptr)
        return nullptr;
    if (c <= 0 || c > 255)
        return const_cast<char *>(s + zu_strlen(s));
    const char wanted = static_cast<char>(c);
    for (; *s != '\0'; ++s)
        if (*s == wanted)
            return const_cast<char *>(s);
    return nullptr;
}
