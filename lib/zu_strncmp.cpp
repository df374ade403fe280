#include "zu.h"

/*
 * Compares at most n bytes of two texts as zu_strcmp does; reads neither
 * text when n is 0. Returns 0 when those bytes are equal, else the signed
 * difference of the first differing pair.
 */
int zu_strncmp(const char *s1, const char *s2, uint32_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (s1[i] != s2[i])
            return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
        if (s1[i] == '\0')
            return 0;
    }
    return 0;
}
