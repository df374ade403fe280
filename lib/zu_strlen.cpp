#include "zu.h"

/*
 * Counts the bytes of s before its first NUL; an absent s counts 0.
 */
size_t zu_strlen(const char *s)
{
    if (s == nullptr)
        return 0;
    const char *end = s;
    while (*end != '\0')
        ++end;
    return static_cast<size_t>(end - s);
}
