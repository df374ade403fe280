#include "zu.h"

/*
 * Compares two present texts byte by byte, bytes taken as signed 8-bit
 * values. Returns 0 when they are equal, else the first differing byte of s1
 * minus that of s2 (-255..255).
 */
int zu_strcmp(const char *s1, const char *s2)
{
    size_t i = 0;
    while (s1[i] == s2[i] && s1[i] != '\0')
        ++i;
    return static_cast<signed char>(s1[i]) - static_cast<signed char>(s2[i]);
}
