// SPDX-License-Identifier: MIT
#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

#include "checks.h"
#include "shown.h"

namespace
{

// References are called through pointers the compiler cannot see through: it
// would otherwise evaluate some of them itself on the constant case texts, and
// the report must show what the C library answers.
size_t (*const volatile std_strlen)(const char *) = std::strlen;
char *(*const volatile std_strdup)(const char *) = strdup;
char *(*const volatile std_strcpy)(char *, const char *) = std::strcpy;
char *(*const volatile std_strncpy)(char *, const char *, size_t) = std::strncpy;
char *(*const volatile std_strcat)(char *, const char *) = std::strcat;
char *(*const volatile std_strncat)(char *, const char *, size_t) = std::strncat;
size_t (*const volatile std_strlcat)(char *, const char *, size_t) = strlcat;

// The bytes are uninitialised, so a caller has to write a terminated text before anything reads
// the buffer as one. The caller frees it.
char *new_buffer(size_t size)
{
    return static_cast<char *>(std::malloc(size));
}

// Zero-filled, and one byte longer than anything strncpy may write, so that
// bytes the copy leaves alone read as a terminated text in both buffers.
char *new_strncpy_buffer(const char *text, size_t count)
{
    // For ten characters and a count of 15 this gives 16 bytes; for a count of 5 it gives 11, and
    // the zero at index 5 ends the copied "01234".
    size_t len = zu_strlen(text);
    return static_cast<char *>(std::calloc((count > len ? count : len) + 1, 1));
}

// Both buffers start as the left text; an absent left text copies nothing, so
// they start as the empty text instead of whatever malloc handed out.
char *new_concat_buffer(const char *left, const char *right)
{
    // The lengths come from zu_strlen because left may be null, which std::strlen does not allow.
    // "0123456789" and "abcd" give 14, hence a buffer of 15 bytes with the terminator.
    const auto total = static_cast<int32_t>(zu_strlen(left) + zu_strlen(right));
    char *buffer = new_buffer(static_cast<size_t>(total) + 1);
    buffer[0] = '\0';
    zu_strcpy(buffer, left);
    return buffer;
}

// strlcat takes size as the room it may use, so the buffer holds at least that
// much even where the case's size exceeds the two texts.
char *new_strlcat_buffer(const char *left, const char *right, size_t size)
{
    // Both texts go to the C library here, so unlike in new_concat_buffer neither may be null. Two
    // texts of ten characters need 21 bytes whatever smaller size the case has; "aaaa" and "" need
    // 5, so a size of 6 decides.
    size_t needed = std::strlen(left) + std::strlen(right) + 1;
    char *buffer = new_buffer(needed > size ? needed : size);
    std::strcpy(buffer, left);
    return buffer;
}

} // namespace

void test_strlen()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRLEN\n");
    compare_strlen("0123456789");
    compare_strlen("0123\n56789");
    compare_strlen("");
}

void compare_strlen(const char *text)
{
    std::printf("\ntest : %s\n", shown(text));
    const size_t own = zu_strlen(text);
    const size_t std_len = std_strlen(text);
    // print_result_int takes 32-bit values, so both lengths are narrowed; the case texts are far
    // below that limit.
    print_result_int(static_cast<int32_t>(std_len), static_cast<int32_t>(own));
}

void test_strdup()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRDUP\n");
    compare_strdup("0123456789");
    compare_strdup("");
}

void compare_strdup(const char *text)
{
    std::printf("\ntest : '%s'\n", shown(text));
    char *own = zu_strdup(text);
    char *std_copy = std_strdup(text);
    print_result(std_copy, own);
    // Each copy is a heap block of its own, released only after print_result has read both.
    std::free(own);
    std::free(std_copy);
}

void test_strcpy()
{
    std::printf("\n@@@@@@@@@@@@@TEST strcpy\n");
    compare_strcpy("0123456789");
    compare_strcpy("");
}

void compare_strcpy(const char *text)
{
    const size_t size = zu_strlen(text) + 1;
    char *own = new_buffer(size);
    char *std_buffer = new_buffer(size);
    const char *own_result = zu_strcpy(own, text);
    const char *std_result = std_strcpy(std_buffer, text);
    // The texts compared are those at the returned pointers, which lead into the two buffers, so
    // the buffers may be freed only after this call.
    print_result(std_result, own_result);
    std::free(own);
    std::free(std_buffer);
}

void test_strncpy()
{
    std::printf("\n@@@@@@@@@@@@@TEST strncpy\n");
    // A count of 0 writes nothing and leaves the empty text, and 15 pads with zeros past the ten
    // characters. With 10 strncpy writes no terminator, and the spare zero byte of the buffer ends
    // the text.
    compare_strncpy("0123456789", 0);
    compare_strncpy("0123456789", 5);
    compare_strncpy("0123456789", 15);
    compare_strncpy("0123456789", 10);
    compare_strncpy("", 1);
}

void compare_strncpy(const char *text, size_t count)
{
    // %zi expects a signed value of the width of size_t, hence the cast.
    std::printf("\ncopie : '%s' sur %zi char\n", shown(text), static_cast<ssize_t>(count));
    char *own = new_strncpy_buffer(text, count);
    char *std_buffer = new_strncpy_buffer(text, count);
    const char *std_result = std_strncpy(std_buffer, text, count);
    const char *own_result = zu_strncpy(own, text, count);
    print_result(std_result, own_result);
    std::free(own);
    std::free(std_buffer);
}

void test_strcat()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRCAT\n");
    compare_strcat("0123456789", "abcd");
    // The buffer starts as the empty text here, so both sides should end with "abcd".
    compare_strcat(nullptr, "abcd");
    compare_strcat("0123456789", "");
    compare_strcat("", "abcd");
    compare_strcat("", "");
}

// left may be null because only new_concat_buffer sees it. right is handed to std::strcat, which
// needs a real text. Each function gets a buffer of its own, as both change theirs in place.
void compare_strcat(const char *left, const char *right)
{
    std::printf("\nconcat : '%s' puis '%s'\n", shown(left), shown(right));
    char *own = new_concat_buffer(left, right);
    char *std_buffer = new_concat_buffer(left, right);
    const char *own_result = zu_strcat(own, right);
    const char *std_result = std_strcat(std_buffer, right);
    print_result(std_result, own_result);
    std::free(own);
    std::free(std_buffer);
}

void test_strncat()
{
    std::printf("\n@@@@@@@@@@@@@TEST strncat\n");
    // With a count of 2 the result is "0123456789ab". Counts of 4 and 7 both append all of "abcd",
    // and 0 appends nothing.
    compare_strncat("0123456789", "abcd", 2);
    compare_strncat("0123456789", "abcd", 7);
    compare_strncat("0123456789", "abcd", 4);
    compare_strncat("0123456789", "abcd", 0);
    compare_strncat(nullptr, "abcd", 5);
    compare_strncat("0123456789", "", 1);
    compare_strncat("", "abcd", 5);
    compare_strncat("", "", 5);
}

void compare_strncat(const char *left, const char *right, size_t count)
{
    std::printf("\nconcat : '%s' sur '%s' pour %zi char\n", shown(left), shown(right),
                static_cast<ssize_t>(count));
    // count plays no part in the size: strncat stops at the end of right, so room for both whole
    // texts and a terminator is enough for any count.
    char *own = new_concat_buffer(left, right);
    char *std_buffer = new_concat_buffer(left, right);
    const char *own_result = zu_strncat(own, right, count);
    const char *std_result = std_strncat(std_buffer, right, count);
    print_result(std_result, own_result);
    std::free(own);
    std::free(std_buffer);
}

void test_strlcat()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRLCAT\n");
    // strlcat answers the length it tried to build, counting no more than size bytes of left. Size
    // 5 gives 5 + 10 = 15 and leaves the text alone; size 20 gives 20 but stores only 19
    // characters and the terminator. Size 0 with "aaaa" and "" gives 0.
    compare_strlcat("0123456789", "0123456789", 5);
    compare_strlcat("0123456789", "0123456789", 10);
    compare_strlcat("0123456789", "0123456789", 20);
    compare_strlcat("0123456789", "0123", 6);
    compare_strlcat("", "aaa", 0);
    compare_strlcat("aaaa", "", 0);
    compare_strlcat("aaaa", "", 6);
    compare_strlcat("", "", 6);
    compare_strlcat("", "", 0);
}

void compare_strlcat(const char *left, const char *right, int32_t size)
{
    std::printf("\ntest : '%s' et '%s' sur %i char\n", shown(left), shown(right), size);
    // size must not be negative: widened, it would become a huge room, and room also sets the size
    // of both buffers.
    const auto room = static_cast<size_t>(static_cast<int64_t>(size));
    char *own = new_strlcat_buffer(left, right, room);
    char *std_buffer = new_strlcat_buffer(left, right, room);
    const size_t own_result = zu_strlcat(own, right, room);
    const size_t std_result = std_strlcat(std_buffer, right, room);
    // The function returns a length, so the texts it leaves are compared here and the lengths
    // below. A case is right only if both agree, and a difference in the texts does not skip the
    // length check.
    if (std::strcmp(own, std_buffer) != 0) {
        std::printf("#####resulting string are different#####\n");
        std::printf("perso: %s\n", own);
    }
    std::printf("std  : %s\n", std_buffer);
    print_result_int(static_cast<int32_t>(std_result), static_cast<int32_t>(own_result));
    std::free(own);
    std::free(std_buffer);
}
