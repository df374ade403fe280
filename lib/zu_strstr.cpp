#include "zu.h"

/*
 * Returns where the first occurrence of needle begins in haystack; haystack
 * itself for an empty needle; absent when there is none or either is absent.
 * Reads no byte of haystack past its terminator.
 */
char *zu_strstr(const char *haystack, const char *needle)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (*needle == '\0')
        return const_cast<char *>(haystack);
    for (; *haystack != '\0'; ++haystack) {
        size_t k = 0;
        while (needle[k] != '\0' && haystack[k] == needle[k])
            ++k;
        if (needle[k] == '\0')
            return const_cast<char *>(haystack);
        // The haystack ran out inside the window: no later start fits.
        if (haystack[k] == '\0')
            return nullptr;
    }
    return nullptr;
}
