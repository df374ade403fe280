// SPDX-License-Identifier: MIT
// Check catalogue of zucheck: every routine of zu run beside its C library
// counterpart, with the report printed to standard output.
//
// Naming: test_<routine> prints a banner and runs the cases of one routine;
// compare_<routine> runs one case against the reference routine and prints a
// verdict; uni_<routine> and unit_<routine> run one case of a routine that has
// no reference and print what it gives. test_str, test_test, test_list and
// test_memory bundle checks into groups.
#ifndef ZU_DRIVER_CHECKS_H
#define ZU_DRIVER_CHECKS_H

#include <cstddef>
#include <cstdint>

#include "zu.h"

// Verdict reporter: the reference result always comes first.
void print_result(const char *std_result, const char *own_result);
void print_result_int(int32_t std_result, int32_t own_result);

// Group runners.
void test_str();
void test_test();
void test_list();
void test_memory();

// Trim.
void test_strtrim();
void uni_strtrim(const char *text);

// Length, duplication, copy and concatenation.
void test_strlen();
void test_strdup();
void test_strcpy();
void test_strncpy();
void test_strcat();
void test_strncat();
void test_strlcat();
void compare_strlen(const char *text);
void compare_strdup(const char *text);
void compare_strcpy(const char *text);
void compare_strncpy(const char *text, size_t count);
void compare_strcat(const char *left, const char *right);
void compare_strncat(const char *left, const char *right, size_t count);
void compare_strlcat(const char *left, const char *right, int32_t size);

// Search and comparison.
void test_strchr();
void test_strrchr();
void test_strstr();
void test_strnstr();
void test_strcmp();
void test_strncmp();
void compare_strchr(const char *text, int32_t c);
void compare_strrchr(const char *text, int32_t c);
void compare_strstr(const char *haystack, const char *needle);
void compare_strnstr(const char *haystack, const char *needle, int32_t len);
void compare_strcmp(const char *first, const char *second);
void compare_strncmp(const char *first, const char *second, int32_t count);

// Join and split.
void test_strjoin();
void test_strsplit();
void uni_strjoin(const char *first, const char *second);
void uni_strsplit(const char *text, char separator);

// Byte blocks. compare_memset, compare_bzero and compare_memcpy take over the
// destination fixture and release it.
void test_memset();
void test_bzero();
void test_memcpy();
void test_memccpy();
void test_memmove();
void test_memchr();
void test_memcmp();
void compare_memset(char *fixture, int32_t fill, size_t len);
void compare_bzero(char *fixture, size_t len);
void compare_memcpy(char *fixture, const char *source, size_t len);
void compare_memccpy(const char *fixture, const char *source, int32_t stop, size_t len);
void compare_memmove(const char *fixture, const char *source, size_t len);
void compare_memchr(const char *text, int32_t c, size_t len);
void compare_memcmp(const char *first, const char *second, size_t len);
int32_t uf_test_memchr();

// Character classes, case mapping and decimal parsing.
void test_atoi();
void test_isalpha();
void test_isdigit();
void test_isalnum();
void test_isascii();
void test_isprint();
void test_toupper();
void test_tolower();
void compare_atoi(const char *text);
void compare_isalpha(int32_t c);
void compare_isdigit(int32_t c);
void compare_isalnum(int32_t c);
void compare_isascii(int32_t c);
void compare_isprint(int32_t c);
void compare_toupper(int32_t c);
void compare_tolower(int32_t c);

// Descriptor output: writes straight to descriptor 1, past the stdio buffer,
// which it empties first.
void test_put();

// Lists. List contents go straight to descriptor 1, the messages around them
// through the stdio buffer, which is emptied before each list is written.
void test_lstnew();
void test_display_test();
void test_lstiter();
void test_mergesort();
void unit_lstnew(const char *text, size_t count);
void unit_display_test(const char *text, char separator);
void display_test(const char *text, char separator);
void unit_lstiter(const char *text, char separator);
void unit_mergesort(const char *text, char separator, zu_compare_fn comparison);

// Callbacks handed to the list routines.
void my_free(void *data, size_t size);
void up(zu_list *node);
unsigned char cmp(zu_list *first, zu_list *second);

#endif
