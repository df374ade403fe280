/* SPDX-License-Identifier: MIT */
/*
 * strlcat, strnstr and bzero for the checks of zu's routines of these names
 * on systems whose C library has none of them and where libbsd is not to be
 * had (Windows).
 * Written from the BSD manual pages, byte by byte, sharing nothing with zu:
 * a reference that used zu's routines would agree with any fault of theirs.
 */
#ifndef ZU_TESTS_REFERENCE_STRING_H
#define ZU_TESTS_REFERENCE_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

size_t strlcat(char *dst, const char *src, size_t size);
char *strnstr(const char *haystack, const char *needle, size_t len);
void bzero(void *b, size_t len);

#ifdef __cplusplus
}
#endif

#endif
