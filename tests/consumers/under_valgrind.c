/* SPDX-License-Identifier: MIT */
/*
 * A user's program, run under valgrind memcheck: every routine that reads a
 * text or a block, on heap blocks of every size 1..64 that hold exactly the
 * bytes the call names. Valgrind reports a read past a block even inside its
 * page, so any over-read by a routine shows as an error. Exits 1 on a wrong
 * result, and valgrind's error exit code tells the rest.
 */
#include <zu.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { largest = 64 };

static int failures;

static void expect(int ok, const char *what, size_t n)
{
    if (!ok) {
        printf("wrong result: %s at size %zu\n", what, n);
        ++failures;
    }
}

/* A heap text of n - 1 letters and its terminator, n bytes in all. */
static char *text_of(size_t n, char letter)
{
    char *t = malloc(n);
    if (t == NULL)
        abort();
    for (size_t i = 0; i + 1 < n; ++i)
        t[i] = (char)(letter + (char)(i % 7));
    t[n - 1] = '\0';
    return t;
}

/* A heap block of n bytes, none of them NUL. */
static unsigned char *block_of(size_t n)
{
    unsigned char *b = malloc(n);
    if (b == NULL)
        abort();
    for (size_t i = 0; i < n; ++i)
        b[i] = (unsigned char)(1 + i % 200);
    return b;
}

static void texts(size_t n)
{
    char *a = text_of(n, 'a'), *b = text_of(n, 'a'), *c = text_of(n, 'b');
    const size_t len = n - 1;
    expect(zu_strlen(a) == len, "zu_strlen", n);
    expect(zu_strchr(a, 'z') == NULL && zu_strchr(a, 0) == a + len, "zu_strchr", n);
    expect(zu_strrchr(a, 'z') == NULL, "zu_strrchr", n);
    expect(zu_strcmp(a, b) == 0 && (len == 0 || zu_strcmp(a, c) < 0), "zu_strcmp", n);
    expect(zu_strncmp(a, b, (uint32_t)n + 5) == 0, "zu_strncmp", n);
    expect(zu_strstr(a, b) == a && zu_strnstr(a, b, n + 5) == a, "zu_strstr", n);
    char *tail = text_of(n > 3 ? 3 : n, 'a');
    expect(zu_strstr(a, tail) == a, "zu_strstr short needle", n);
    free(tail);

    char *dup = zu_strdup(a);
    expect(dup != NULL && zu_strcmp(dup, a) == 0, "zu_strdup", n);
    free(dup);

    char *dst = malloc(n);
    expect(zu_strcpy(dst, a) == dst && zu_strcmp(dst, a) == 0, "zu_strcpy", n);
    expect(zu_strncpy(dst, c, n) == dst && zu_strcmp(dst, c) == 0, "zu_strncpy", n);
    free(dst);

    char *joined = malloc(2 * n - 1);
    joined[0] = '\0';
    zu_strcat(joined, a);
    zu_strncat(joined, b, n);
    expect(zu_strlen(joined) == 2 * len, "zu_strcat, zu_strncat", n);
    joined[len] = '\0';
    expect(zu_strlcat(joined, c, 2 * n - 1) == 2 * len, "zu_strlcat", n);
    free(joined);

    char *sub = zu_strsub(a, 0, (uint32_t)len);
    char *trimmed = zu_strtrim(a);
    char *both = zu_strjoin(a, c);
    char **pieces = zu_strsplit(a, 'c');
    expect(sub != NULL && trimmed != NULL && both != NULL && pieces != NULL, "text builders", n);
    for (char **piece = pieces; piece != NULL && *piece != NULL; ++piece)
        free(*piece);
    free(pieces);
    free(both);
    free(trimmed);
    free(sub);
    free(c);
    free(b);
    free(a);
}

static void blocks(size_t n)
{
    unsigned char *a = block_of(n), *b = block_of(n), *d = malloc(n);
    expect(zu_memchr(a, 0, n) == NULL && zu_memchr(a, a[n - 1], n) != NULL, "zu_memchr", n);
    expect(zu_memcmp(a, b, n) == 0, "zu_memcmp", n);
    expect(zu_memcpy(d, a, n) == d && zu_memcmp(d, a, n) == 0, "zu_memcpy", n);
    expect(zu_memmove(d, d + n / 2, n - n / 2) == d, "zu_memmove", n);
    expect(zu_memccpy(d, a, 0, n) == NULL && zu_memcmp(d, a, n) == 0, "zu_memccpy", n);
    expect(zu_memset(d, 7, n) == d && d[n - 1] == 7, "zu_memset", n);
    zu_bzero(d, n);
    expect(d[0] == 0 && d[n - 1] == 0, "zu_bzero", n);
    free(d);
    free(b);
    free(a);
}

static void release(void *data, size_t size)
{
    (void)size;
    free(data);
}

static void numbers_and_lists(int fd)
{
    char *numeral = zu_itoa(-1234567);
    expect(numeral != NULL && zu_atoi(numeral) == -1234567, "zu_itoa, zu_atoi", 0);
    zu_putstr_fd(numeral, fd);
    zu_putnbr_fd(42, fd);
    zu_putendl_fd("end", fd);
    free(numeral);

    zu_list *list = zu_strsplit_lst("one two three", ' ');
    expect(zu_lstlen(list) == 3, "zu_strsplit_lst", 0);
    zu_putlststr_fd(list, fd, "+");
    zu_lstdel(&list, release);
}

int main(void)
{
    /* A library with kernels must see valgrind and take its byte loops;
     * one that has only byte loops says "bytes" everywhere. */
    const char *set = zu_vector_set();
    expect(strcmp(set, "bytes (valgrind)") == 0 || strcmp(set, "bytes") == 0, set, 0);
    const int fd = open("/dev/null", O_WRONLY);
    for (size_t n = 1; n <= largest; ++n) {
        texts(n);
        blocks(n);
    }
    numbers_and_lists(fd);
    close(fd);
    printf("%d wrong results\n", failures);
    return failures == 0 ? 0 : 1;
}
