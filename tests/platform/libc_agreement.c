/* SPDX-License-Identifier: MIT */
/*
 * zu's text and block routines beside the C library the program is linked
 * with, on every length 0..300 at every offset 0..63, each input flush
 * against an inaccessible page: its last byte right before one, or its first
 * byte right after one. A read past either end faults; a result or a
 * destination byte that differs from the C library's is counted. Only the
 * settled differences are kept out: characters outside 1..255 in the
 * searches, texts and blocks of bytes from 0x80 up in the comparisons (all
 * inputs here are ASCII), overlapping zu_memcpy. strnstr comes from a plain
 * reference here, and strlcat, where the C library lacks it
 * (ZU_CHECK_NO_STRLCAT), from the tests' own (tests/support/reference_string.c,
 * linked in). Prints what ran; exits 1 on any difference.
 */
#ifndef _WIN32
#define _DEFAULT_SOURCE 1 /* strlcat, bzero, mmap where the C library has them */
#endif
#include <zu.h>
#ifdef ZU_CHECK_NO_STRLCAT
#include "reference_string.h"
#endif

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

enum { longest = 300, offsets = 64, room = 1024 };

static long failures, checks;

static void expect(int same, const char *routine, size_t len, size_t offset)
{
    ++checks;
    if (!same && failures++ < 20)
        printf("differs: %s, length %zu, offset %zu\n", routine, len, offset);
}

/* A read-write area of `size` bytes between two inaccessible pages. */
static char *guarded_area(size_t size, size_t page)
{
    const size_t total = size + 2 * page;
#ifdef _WIN32
    char *base = VirtualAlloc(NULL, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD was;
    if (base == NULL || !VirtualProtect(base, page, PAGE_NOACCESS, &was) ||
        !VirtualProtect(base + page + size, page, PAGE_NOACCESS, &was))
        return NULL;
#else
    char *base = mmap(NULL, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED || mprotect(base, page, PROT_NONE) != 0 ||
        mprotect(base + page + size, page, PROT_NONE) != 0)
        return NULL;
#endif
    return base + page;
}

static size_t page_size(void)
{
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return (size_t)sysconf(_SC_PAGESIZE);
#endif
}

static char *ref_strnstr(const char *haystack, const char *needle, size_t len)
{
    const size_t n = strlen(needle);
    for (size_t i = 0; i + n <= len && haystack[i] != '\0'; ++i)
        if (strncmp(haystack + i, needle, n) == 0)
            return (char *)(uintptr_t)(haystack + i);
    return n == 0 ? (char *)(uintptr_t)haystack : NULL;
}

static int sign(int v)
{
    return (v > 0) - (v < 0);
}

/* Two destinations of the same bytes; each routine writes one of them. */
static char dst_zu[room], dst_libc[room];

static void reset_destinations(size_t prefix)
{
    memset(dst_zu, '#', room);
    memset(dst_libc, '#', room);
    memset(dst_zu, 'p', prefix);
    memset(dst_libc, 'p', prefix);
    dst_zu[prefix] = dst_libc[prefix] = '\0';
}

static int same_destinations(void)
{
    return memcmp(dst_zu, dst_libc, room) == 0;
}

/* The routines that read one text s of length len (its terminator at s + len). */
static void texts(const char *s, size_t len, size_t offset)
{
    static const char needle3[] = "xyz";
    expect(zu_strlen(s) == strlen(s), "strlen", len, offset);
    const int last = len > 0 ? (unsigned char)s[len - 1] : 'Q';
    expect(zu_strchr(s, last) == strchr(s, last), "strchr", len, offset);
    expect(zu_strchr(s, 'Q') == strchr(s, 'Q'), "strchr (none)", len, offset);
    const int first = len > 0 ? (unsigned char)s[0] : 'Q';
    expect(zu_strrchr(s, first) == strrchr(s, first), "strrchr", len, offset);
    expect(zu_strrchr(s, 'Q') == strrchr(s, 'Q'), "strrchr (none)", len, offset);
    const char *tail = s + (len > 3 ? len - 3 : 0);
    expect(zu_strstr(s, tail) == strstr(s, tail), "strstr", len, offset);
    expect(zu_strstr(s, needle3) == strstr(s, needle3), "strstr (none)", len, offset);
    expect(zu_strnstr(s, tail, len) == ref_strnstr(s, tail, len), "strnstr", len, offset);
    expect(zu_strnstr(s, tail, len / 2) == ref_strnstr(s, tail, len / 2), "strnstr (cut)", len,
           offset);

    char *copy = zu_strdup(s);
    expect(copy != NULL && strcmp(copy, s) == 0, "strdup", len, offset);
    expect(sign(zu_strcmp(copy, s)) == sign(strcmp(copy, s)), "strcmp (equal)", len, offset);
    if (len > 0) {
        copy[len - 1] = (char)(copy[len - 1] + 1);
        expect(zu_strcmp(s, copy) == strcmp(s, copy), "strcmp", len, offset);
        expect(zu_strcmp(copy, s) == strcmp(copy, s), "strcmp (swapped)", len, offset);
        expect(zu_strncmp(s, copy, (uint32_t)len) == strncmp(s, copy, len), "strncmp", len, offset);
        expect(zu_strncmp(s, copy, (uint32_t)len - 1) == strncmp(s, copy, len - 1),
               "strncmp (short)", len, offset);
    }
    free(copy);

    reset_destinations(0);
    expect(zu_strcpy(dst_zu, s) == dst_zu && strcpy(dst_libc, s) == dst_libc && same_destinations(),
           "strcpy", len, offset);
    reset_destinations(0);
    zu_strncpy(dst_zu, s, len + 17);
    strncpy(dst_libc, s, len + 17);
    expect(same_destinations(), "strncpy", len, offset);
    reset_destinations(0);
    zu_strncpy(dst_zu, s, len / 2);
    strncpy(dst_libc, s, len / 2);
    expect(same_destinations(), "strncpy (cut)", len, offset);
    reset_destinations(offset);
    zu_strcat(dst_zu, s);
    strcat(dst_libc, s);
    expect(same_destinations(), "strcat", len, offset);
    reset_destinations(offset);
    zu_strncat(dst_zu, s, len / 2);
    strncat(dst_libc, s, len / 2);
    expect(same_destinations(), "strncat", len, offset);
    reset_destinations(offset);
    const size_t bound = offset + len / 2 + 1;
    expect(zu_strlcat(dst_zu, s, bound) == strlcat(dst_libc, s, bound) && same_destinations(),
           "strlcat", len, offset);
}

/* The routines that read one block b of len bytes. */
static void blocks(const char *b, size_t len, size_t offset)
{
    const int last = len > 0 ? (unsigned char)b[len - 1] : 'Q';
    expect(zu_memchr(b, last, len) == memchr(b, last, len), "memchr", len, offset);
    expect(zu_memchr(b, 'Q', len) == memchr(b, 'Q', len), "memchr (none)", len, offset);

    reset_destinations(0);
    zu_memcpy(dst_zu + offset, b, len);
    memcpy(dst_libc + offset, b, len);
    expect(same_destinations(), "memcpy", len, offset);
    expect(zu_memcmp(dst_zu + offset, b, len) == 0, "memcmp (equal)", len, offset);
    if (len > 0) {
        dst_zu[offset + len - 1] = (char)(dst_zu[offset + len - 1] - 1);
        expect(zu_memcmp(dst_zu + offset, b, len) == memcmp(dst_zu + offset, b, len), "memcmp", len,
               offset);
        expect(zu_memcmp(b, dst_zu + offset, len) == memcmp(b, dst_zu + offset, len),
               "memcmp (swapped)", len, offset);
    }

    reset_destinations(0);
    zu_memmove(dst_zu + offset, b, len);
    memmove(dst_libc + offset, b, len);
    zu_memmove(dst_zu + offset / 2, dst_zu + offset, len); /* overlapping, forward */
    memmove(dst_libc + offset / 2, dst_libc + offset, len);
    zu_memmove(dst_zu + offset + 5, dst_zu + offset, len); /* overlapping, backward */
    memmove(dst_libc + offset + 5, dst_libc + offset, len);
    expect(same_destinations(), "memmove", len, offset);

    reset_destinations(0);
    void *zu_end = zu_memccpy(dst_zu + offset, b, last, len);
    void *libc_end = memccpy(dst_libc + offset, b, last, len);
    expect((zu_end == NULL) == (libc_end == NULL) &&
               (zu_end == NULL || (char *)zu_end - dst_zu == (char *)libc_end - dst_libc) &&
               same_destinations(),
           "memccpy", len, offset);

    reset_destinations(0);
    zu_memset(dst_zu + offset, last, len);
    memset(dst_libc + offset, last, len);
    zu_bzero(dst_zu + offset + len / 3, len / 2);
    memset(dst_libc + offset + len / 3, 0, len / 2);
    expect(same_destinations(), "memset, bzero", len, offset);
}

int main(void)
{
    const size_t page = page_size();
    char *area = guarded_area(page, page);
    if (area == NULL) {
        printf("no guarded area\n");
        return 1;
    }
    for (size_t len = 0; len <= longest; ++len) {
        for (size_t offset = 0; offset < offsets; ++offset) {
            /* Against the page after: the terminator is the area's last byte,
             * and the offset moves the text's start within its line. */
            char *end = area + page - 1 - offset;
            char *s = end - len;
            for (size_t i = 0; i < len; ++i)
                s[i] = (char)('a' + (i * 7 + len) % 23);
            *end = '\0';
            memset(end + 1, 'z', offset); /* bytes after it, inside the area */
            texts(s, len, offset);
            blocks(s, len, offset);
            /* Against the page before: the input starts right after it. */
            char *b = area + offset;
            memmove(b, s, len + 1);
            texts(b, len, offset);
            blocks(b, len, offset);
        }
    }
    printf("zu %s, %s: %ld checks, %ld differ\n", zu_version(), zu_vector_set(), checks, failures);
    return failures == 0 ? 0 : 1;
}
