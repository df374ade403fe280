// SPDX-License-Identifier: MIT
#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <cstdio>
#include <cstring>

#include "checks.h"
#include "shown.h"

namespace
{

// References are called through pointers the compiler cannot see through: it
// would otherwise evaluate them itself on the constant case texts, answering
// only the sign of a comparison where the C library answers the difference.
// The searches through lambdas: not every C library declares their const forms.
const char *(*const volatile std_strchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strchr(a, b));
};
const char *(*const volatile std_strrchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strrchr(a, b));
};
const char *(*const volatile std_strstr)(const char *, const char *) =
    [](const char *a, const char *b) { return static_cast<const char *>(std::strstr(a, b)); };
char *(*const volatile std_strnstr)(const char *, const char *, size_t) = strnstr;
int (*const volatile std_strcmp)(const char *, const char *) = std::strcmp;
int (*const volatile std_strncmp)(const char *, const char *, size_t) = std::strncmp;

} // namespace

void test_strchr()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRCHR\n");
    // 53 is '5', so the answer points at "56789". The character is converted to char first, so 256
    // acts as 0 and both find the terminator, shown as an empty text; 97 is not found and gives
    // null.
    compare_strchr("0123456789", 53);
    compare_strchr("0123456789", 53);
    compare_strchr("0123456789", 256);
    compare_strchr("0123456789", 97);
    compare_strchr("0123456789", 0);
    compare_strchr("", 55);
}

void compare_strchr(const char *text, int32_t c)
{
    std::printf("\ntest : '%s' et char %i\n", shown(text), c);
    const char *own = zu_strchr(text, c);
    const char *std_found = std_strchr(text, c);
    // Pointers into one text are compared by the text that follows them. Tails from different
    // positions differ in length, so equal texts mean the same position.
    print_result(std_found, own);
}

void test_strrchr()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRRCHR\n");
    compare_strrchr("0123456789", 53);
    // With two fives the last must win: the right answer is "56789", while a search from the front
    // would give "53456789".
    compare_strrchr("0153456789", 53);
    compare_strrchr("0123456789", 48);
    compare_strrchr("0123456789", 256);
    compare_strrchr("0123456789", 97);
    compare_strrchr("0123456789", 0);
    compare_strrchr("", 55);
}

void compare_strrchr(const char *text, int32_t c)
{
    std::printf("\ntest : '%s' et char %i\n", shown(text), c);
    const char *own = zu_strrchr(text, c);
    const char *std_found = std_strrchr(text, c);
    print_result(std_found, own);
}

void test_strstr()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRSTR\n");
    compare_strstr("0123456789", "123");
    compare_strstr("0123456789", "567");
    compare_strstr("0123456789", "aaa");
    // An empty needle is found at the start, so the whole haystack comes back; in the empty
    // haystack that is an empty text, while "aaa" there gives null.
    compare_strstr("0123456789", "");
    compare_strstr("", "");
    compare_strstr("", "aaa");
}

void compare_strstr(const char *haystack, const char *needle)
{
    std::printf("\nrecherche de '%s' dans '%s'\n", shown(needle), shown(haystack));
    const char *own = zu_strstr(haystack, needle);
    const char *std_found = std_strstr(haystack, needle);
    print_result(std_found, own);
}

void test_strnstr()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRNSTR\n");
    // The match covers indexes 1 to 3, so it fits in a span of 5 and the answer is "123456789". A
    // span of 2 cuts it off and gives null.
    compare_strnstr("0123456789", "123", 5);
    compare_strnstr("0123456789", "123", 2);
    compare_strnstr("0123456789", "aaa", 3);
    compare_strnstr("0123456789", "", 5);
    compare_strnstr("", "", 2);
    compare_strnstr("", "aaa", 3);
}

void compare_strnstr(const char *haystack, const char *needle, int32_t len)
{
    std::printf("\nrecherche de '%s' dans '%s' sur %i\n", shown(needle), shown(haystack), len);
    // Widening through int64_t keeps the sign, so a negative len would become a huge span, in
    // effect no limit.
    const auto span = static_cast<size_t>(static_cast<int64_t>(len));
    const char *own = zu_strnstr(haystack, needle, span);
    const char *std_found = std_strnstr(haystack, needle, span);
    print_result(std_found, own);
}

void test_strcmp()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRCMP\n");
    compare_strcmp("0123456789", "0123456789");
    // The texts part at index 8, where '8' minus '9' is -1. In the next case the first text ends
    // where the second has '0', a difference of -48.
    compare_strcmp("0123456789", "0123456799");
    compare_strcmp("0123456789", "01234567890");
    compare_strcmp("0123456789", "123456789");
    compare_strcmp("", "aaa");
    compare_strcmp("aaaa", "");
    compare_strcmp("", "");
}

void compare_strcmp(const char *first, const char *second)
{
    std::printf("\ntest : '%s' et '%s'\n", shown(first), shown(second));
    const int32_t own = zu_strcmp(first, second);
    const int32_t std_order = std_strcmp(first, second);
    // The exact numbers are compared, not just their signs, so zu_strcmp has to return the same
    // difference as the C library to pass.
    print_result_int(std_order, own);
}

void test_strncmp()
{
    std::printf("\n@@@@@@@@@@@@@TEST STRNCMP\n");
    compare_strncmp("0123456789", "0123456789", 5);
    compare_strncmp("0123456789", "0123456789", 10);
    compare_strncmp("0123456789", "0123456789", 20);
    // The difference lies at index 8: a count of 5 stops before it and must give 0, while 10 and
    // 20 reach it. With "0123" and a count of 6 the first text's '4' meets the terminator, a
    // difference of 52.
    compare_strncmp("0123456789", "0123456799", 5);
    compare_strncmp("0123456789", "0123456799", 10);
    compare_strncmp("0123456789", "0123456799", 20);
    compare_strncmp("0123456789", "0123", 6);
    // A count of 0 compares nothing, so even different texts must give 0.
    compare_strncmp("", "aaa", 0);
    compare_strncmp("aaaa", "", 0);
    compare_strncmp("aaaa", "", 6);
    compare_strncmp("", "", 6);
    compare_strncmp("", "", 0);
}

void compare_strncmp(const char *first, const char *second, int32_t count)
{
    std::printf("\ntest : '%s' et '%s' sur %i char\n", shown(first), shown(second), count);
    // The two functions take counts of different widths. For counts of zero or more both
    // conversions keep the value, so both sides are asked the same question.
    const int32_t own = zu_strncmp(first, second, static_cast<uint32_t>(count));
    const int32_t std_order =
        std_strncmp(first, second, static_cast<size_t>(static_cast<int64_t>(count)));
    print_result_int(std_order, own);
}
