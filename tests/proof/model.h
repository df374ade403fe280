// SPDX-License-Identifier: MIT
// The reference model of the zu routines: each one the plainest reading of
// the routine's documented behaviour, one byte at a time, with the same
// signature as the routine it models. It is the oracle that the guard-page,
// sweep and fuzz tests hold the library to, and stays out of the library.
//
// Every routine here keeps the documented rules that differ from the C
// library: absent arguments, character values outside 1..255 selecting the
// terminator, signed byte comparisons with exact differences, the strictly
// forward copy of zu_memcpy and zu_memccpy, zu_atoi modulo 2^32 and one
// write per byte. It also keeps these settled rules:
// - zu_strnstr finds only an occurrence lying wholly within the first len
//   bytes, and reads no haystack byte at or past index len nor past the
//   haystack's terminator;
// - indexes and counts are 64-bit;
// - zu_strsplit and zu_strsplit_lst release everything and give absent when
//   any block cannot be had;
// - zu_lstnew gives absent, releasing the node, when the copy of present
//   bytes (count above 0) cannot be had;
// - zu_mergesort never fails: when no memory for its array of node pointers
//   can be had it still sorts, as the model does without any;
// - zu_strncpy and zu_strncat read the source no further than the count;
// - zu_putlststr_fd writes a node's data up to its first NUL, never past
//   its size.
#ifndef ZU_TESTS_PROOF_MODEL_H
#define ZU_TESTS_PROOF_MODEL_H

#include "zu.h"

#include <cstddef>
#include <cstdint>

namespace zu_model
{

// Length, substring and trim
size_t zu_strlen(const char *s);
char *zu_strsub(const char *s, uint32_t start, size_t len);
char *zu_strtrim(const char *s);

// Copy and concatenation
char *zu_strdup(const char *s);
char *zu_strcpy(char *dst, const char *src);
char *zu_strncpy(char *dst, const char *src, size_t n);
char *zu_strcat(char *dst, const char *src);
char *zu_strncat(char *dst, const char *src, size_t n);
size_t zu_strlcat(char *dst, const char *src, size_t size);

// Search and comparison
char *zu_strchr(const char *s, int c);
char *zu_strrchr(const char *s, int c);
char *zu_strstr(const char *haystack, const char *needle);
char *zu_strnstr(const char *haystack, const char *needle, size_t len);
int zu_strcmp(const char *s1, const char *s2);
int zu_strncmp(const char *s1, const char *s2, uint32_t n);

// Join and split
char *zu_strjoin(const char *s1, const char *s2);
char **zu_strsplit(const char *s, char c);

// Byte blocks
void *zu_memset(void *b, int c, size_t len);
void zu_bzero(void *b, size_t len);
void *zu_memcpy(void *dst, const void *src, size_t len);
void *zu_memccpy(void *dst, const void *src, int c, size_t len);
void *zu_memmove(void *dst, const void *src, size_t len);
void *zu_memchr(const void *b, int c, size_t len);
int zu_memcmp(const void *b1, const void *b2, size_t len);

// Character classes, case mapping and decimal parsing
int zu_atoi(const char *s);
int zu_isalpha(int c);
int zu_isdigit(int c);
int zu_isalnum(int c);
int zu_isascii(int c);
int zu_isprint(int c);
int zu_toupper(int c);
int zu_tolower(int c);

// Number text and descriptor output
char *zu_itoa(int n);
void zu_putchar_fd(char c, int fd);
void zu_putstr_fd(const char *s, int fd);
void zu_putendl_fd(const char *s, int fd);
void zu_putnbr_fd(int n, int fd);
void zu_putstr(const char *s);
void zu_putendl(const char *s);
void zu_putnbr(int n);

// Singly linked list and its sort
zu_list *zu_lstnew(const void *data, size_t size);
void zu_lstdelone(zu_list **node, zu_release_fn release);
void zu_lstdel(zu_list **head, zu_release_fn release);
void zu_lstiter(zu_list *lst, zu_visit_fn visit);
zu_list *zu_lst_last(zu_list *lst);
void zu_lstaddq(zu_list **head, zu_list *node);
size_t zu_lstlen(const zu_list *lst);
void zu_putlststr_fd(const zu_list *lst, int fd, const char *sep);
void zu_putlststr(const zu_list *lst, const char *sep);
zu_list *zu_strsplit_lst(const char *s, char c);
zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp);

} // namespace zu_model

#endif
