#include "zu.h"

namespace
{

// Whether needle stands at the start of s. Stops at the first difference, so
// it never reads s past its terminator.
bool starts_with(const char *s, const char *needle)
{
    while (*needle != '\0' && *s == *needle) {
        ++s;
        ++needle;
    }
    return *needle == '\0';
}

} // namespace

/*
 * Returns where the first occurrence of needle that lies wholly within the
 * first len bytes of haystack begins; haystack itself for an empty needle.
 * Absent when there is none or either is absent. Reads no byte of haystack
 * at or past index len, nor past its terminator.
 */
char *zu_strnstr(const char *haystack, const char *needle, size_t len)
{
    if (haystack == nullptr || needle == nullptr)
        return nullptr;
    if (*needle == '\0')
        return const_cast<char *>(haystack);
    const size_t needle_len = zu_strlen(needle);
    for (size_t start = 0; needle_len <= len - start && haystack[start] != '\0'; ++start)
        if (starts_with(haystack + start, needle))
            return const_cast<char *>(haystack + start);
    return nullptr;
}
