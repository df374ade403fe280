/* SPDX-License-Identifier: MIT */
/*
 * zu: null-tolerant routines over byte blocks, texts, characters, decimal
 * numbers, file descriptors and singly linked lists.
 *
 * Compiles as C11 and as C++; every routine has C linkage.
 *
 * Settled differences from the C library routines of the same name:
 * - absent (null) arguments give an absent result (0 for lengths) wherever
 *   a routine says so, instead of crashing;
 * - zu_strchr and zu_strrchr search only for 1..255: 0, negative values and
 *   values above 255 give the address of the terminator;
 * - zu_strcmp, zu_strncmp and zu_memcmp take bytes as signed 8-bit values
 *   and return the exact difference of the first differing pair;
 * - zu_atoi reduces numbers modulo 2^32 instead of leaving them undefined;
 * - the descriptor routines make one write(2) call per byte.
 */
#ifndef ZU_H
#define ZU_H

#include <stddef.h>
#include <stdint.h>

/* The version of the library: the version of its CMake package and of zu.pc,
 * for code that must tell releases apart at compile time. */
#define ZU_VERSION_MAJOR 0
#define ZU_VERSION_MINOR 1
#define ZU_VERSION_PATCH 0

/* Marks the routines the shared library exports; everything else is hidden.
 * On Windows the DLL's build defines ZU_BUILDING_DLL and a program using the
 * DLL defines ZU_DLL (zu's CMake package does both); with neither, the
 * declarations suit the static library. A program that calls the DLL without
 * ZU_DLL still links, through the import library's jumps. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(ZU_BUILDING_DLL)
#define ZU_API __declspec(dllexport)
#elif defined(ZU_DLL)
#define ZU_API __declspec(dllimport)
#else
#define ZU_API
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define ZU_API __attribute__((visibility("default")))
#else
#define ZU_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Length, substring and trim */
ZU_API size_t zu_strlen(const char *s);
ZU_API char *zu_strsub(const char *s, uint32_t start, size_t len);
ZU_API char *zu_strtrim(const char *s);

/* Copy and concatenation */
ZU_API char *zu_strdup(const char *s);
ZU_API char *zu_strcpy(char *dst, const char *src);
ZU_API char *zu_strncpy(char *dst, const char *src, size_t n);
ZU_API char *zu_strcat(char *dst, const char *src);
ZU_API char *zu_strncat(char *dst, const char *src, size_t n);
ZU_API size_t zu_strlcat(char *dst, const char *src, size_t size);

/* Search and comparison */
ZU_API char *zu_strchr(const char *s, int c);
ZU_API char *zu_strrchr(const char *s, int c);
ZU_API char *zu_strstr(const char *haystack, const char *needle);
ZU_API char *zu_strnstr(const char *haystack, const char *needle, size_t len);
ZU_API int zu_strcmp(const char *s1, const char *s2);
ZU_API int zu_strncmp(const char *s1, const char *s2, uint32_t n);

/* Join and split */
ZU_API char *zu_strjoin(const char *s1, const char *s2);
ZU_API char **zu_strsplit(const char *s, char c);

/* Byte blocks */
ZU_API void *zu_memset(void *b, int c, size_t len);
ZU_API void zu_bzero(void *b, size_t len);
ZU_API void *zu_memcpy(void *dst, const void *src, size_t len);
ZU_API void *zu_memccpy(void *dst, const void *src, int c, size_t len);
ZU_API void *zu_memmove(void *dst, const void *src, size_t len);
ZU_API void *zu_memchr(const void *b, int c, size_t len);
ZU_API int zu_memcmp(const void *b1, const void *b2, size_t len);

/* Character classes, case mapping and decimal parsing */
ZU_API int zu_atoi(const char *s);
ZU_API int zu_isalpha(int c);
ZU_API int zu_isdigit(int c);
ZU_API int zu_isalnum(int c);
ZU_API int zu_isascii(int c);
ZU_API int zu_isprint(int c);
ZU_API int zu_toupper(int c);
ZU_API int zu_tolower(int c);

/* Number text and descriptor output */
ZU_API char *zu_itoa(int n);
ZU_API void zu_putchar_fd(char c, int fd);
ZU_API void zu_putstr_fd(const char *s, int fd);
ZU_API void zu_putendl_fd(const char *s, int fd);
ZU_API void zu_putnbr_fd(int n, int fd);
ZU_API void zu_putstr(const char *s);
ZU_API void zu_putendl(const char *s);
ZU_API void zu_putnbr(int n);

/* Singly linked list */
typedef struct zu_list {
    void *data;           /* the node's own heap copy, or absent */
    size_t size;          /* bytes in data; 0 when data is absent */
    struct zu_list *next; /* following node; absent at the end */
} zu_list;

/* Receives a node's data and size when the node is released. */
typedef void (*zu_release_fn)(void *data, size_t size);
/* Receives each node of a walk; may change, unlink or release it. */
typedef void (*zu_visit_fn)(zu_list *node);
/* Nonzero when `placed` must come before `sorted`. */
typedef unsigned char (*zu_compare_fn)(zu_list *sorted, zu_list *placed);

ZU_API zu_list *zu_lstnew(const void *data, size_t size);
ZU_API void zu_lstdelone(zu_list **node, zu_release_fn release);
ZU_API void zu_lstdel(zu_list **head, zu_release_fn release);
ZU_API void zu_lstiter(zu_list *lst, zu_visit_fn visit);
ZU_API zu_list *zu_lst_last(zu_list *lst);
ZU_API void zu_lstaddq(zu_list **head, zu_list *node);
ZU_API size_t zu_lstlen(const zu_list *lst);
ZU_API void zu_putlststr_fd(const zu_list *lst, int fd, const char *sep);
ZU_API void zu_putlststr(const zu_list *lst, const char *sep);
ZU_API zu_list *zu_strsplit_lst(const char *s, char c);
ZU_API zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp);

/* The library itself */
ZU_API const char *zu_version(void);
ZU_API const char *zu_vector_set(void);

#ifdef __cplusplus
}
#endif

#endif /* ZU_H */
