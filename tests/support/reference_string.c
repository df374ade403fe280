/* SPDX-License-Identifier: MIT */
#include "reference_string.h"

#include <stdint.h>

/* The C library's signature hands back a pointer into a constant text. */
static char *unconst(const char *p)
{
    return (char *)(uintptr_t)p;
}

/* Bytes before the terminator, looking at no more than `most`. */
static size_t bounded_length(const char *s, size_t most)
{
    size_t n = 0;
    while (n < most && s[n] != '\0')
        ++n;
    return n;
}

/*
 * Appends src to dst, which holds `size` bytes, always terminating while
 * there is room; returns the length the whole result would have had. A dst
 * with no terminator in its first `size` bytes is left alone and counts as
 * `size` long.
 */
size_t strlcat(char *dst, const char *src, size_t size)
{
    const size_t kept = bounded_length(dst, size);
    size_t src_len = 0;
    while (src[src_len] != '\0')
        ++src_len;
    if (kept == size)
        return size + src_len;
    size_t i = 0;
    for (; i < src_len && kept + i + 1 < size; ++i)
        dst[kept + i] = src[i];
    dst[kept + i] = '\0';
    return kept + src_len;
}

/*
 * The first place where needle occurs whole within the first len bytes of
 * haystack, before its terminator; haystack itself for an empty needle.
 */
char *strnstr(const char *haystack, const char *needle, size_t len)
{
    if (needle[0] == '\0')
        return unconst(haystack);
    for (size_t at = 0; at < len && haystack[at] != '\0'; ++at) {
        size_t i = 0;
        while (needle[i] != '\0' && at + i < len && haystack[at + i] == needle[i])
            ++i;
        if (needle[i] == '\0')
            return unconst(haystack + at);
    }
    return NULL;
}

void bzero(void *b, size_t len)
{
    unsigned char *bytes = b;
    for (size_t i = 0; i < len; ++i)
        bytes[i] = 0;
}
