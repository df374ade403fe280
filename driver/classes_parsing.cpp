// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <ctype.h>

#include "checks.h"
#include "shown.h"

namespace
{

// References are called through pointers the compiler cannot see through, so
// that the C library itself answers and not an inline expansion of it.
int (*const volatile std_atoi)(const char *) = std::atoi;
int (*const volatile std_isalpha)(int) = isalpha;
int (*const volatile std_isdigit)(int) = isdigit;
int (*const volatile std_isalnum)(int) = isalnum;
int (*const volatile std_isascii)(int) = isascii;
int (*const volatile std_isprint)(int) = isprint;
int (*const volatile std_toupper)(int) = toupper;
int (*const volatile std_tolower)(int) = tolower;

// The C classifiers are defined for unsigned byte values only (and EOF, which
// belongs to no class either), and may answer any nonzero value for true.
int32_t std_class(int (*classify)(int), int32_t c)
{
    // The cases -1 and 256 end here with 0 and never reach the C function, while the library's own
    // function is still given the raw value and has to answer 0 by itself.
    if (c < 0 || c > 255)
        return 0;
    // A C classifier may answer 1024 where another answers 1. Folding that to 1 lets
    // print_result_int compare plain numbers, so the function under test has to answer exactly 1
    // for true.
    return classify(c) != 0 ? 1 : 0;
}

void print_case(int32_t c)
{
    std::printf("\ntest : %i\n", c);
}

} // namespace

void test_test()
{
    test_atoi();
    test_isalpha();
    test_isdigit();
    test_isalnum();
    test_isascii();
    test_isprint();
    test_toupper();
    test_tolower();
}

void test_atoi()
{
    std::printf("\n@@@@@@@@@@@@@TEST atoi\n");
    // Expected answers run from 123 for "0123" through -123 for the text that starts with a
    // newline and a blank, to 0 for "asdf123" and the empty text. Digits before a letter or
    // newline count, so "123asdf" and "0123\n56789" both give 123.
    compare_atoi("0123");
    compare_atoi("\n -123");
    compare_atoi("-123");
    compare_atoi("+123");
    compare_atoi("asdf123");
    compare_atoi("123asdf");
    compare_atoi("      1234");
    compare_atoi("0123\n56789");
    compare_atoi("");
}

// The text must not be null: shown would print it, but std::atoi has no defined answer for it, nor
// for a number outside the range of int.
void compare_atoi(const char *text)
{
    std::printf("\ntest : %s\n", shown(text));
    const int32_t own = zu_atoi(text);
    const int32_t std_value = std_atoi(text);
    print_result_int(std_value, own);
}

void test_isalpha()
{
    std::printf("\n@@@@@@@@@@@@@TEST isalpha\n");
    // 97 and 122 are 'a' and 'z', 65 and 90 are 'A' and 'Z', so both ends of each range are tried;
    // 64 is the code just below 'A'.
    compare_isalpha(97);
    compare_isalpha(65);
    compare_isalpha(122);
    compare_isalpha(90);
    compare_isalpha(49);
    compare_isalpha(64);
    compare_isalpha(0);
    compare_isalpha(-1);
    compare_isalpha(256);
}

void compare_isalpha(int32_t c)
{
    print_case(c);
    print_result_int(std_class(std_isalpha, c), zu_isalpha(c));
}

void test_isdigit()
{
    std::printf("\n@@@@@@@@@@@@@TEST isdigit\n");
    // 48 and 57 are '0' and '9', the two ends of the digit range.
    compare_isdigit(48);
    compare_isdigit(57);
    compare_isdigit(90);
    compare_isdigit(64);
    compare_isdigit(0);
    compare_isdigit(-1);
    compare_isdigit(256);
}

void compare_isdigit(int32_t c)
{
    print_case(c);
    print_result_int(std_class(std_isdigit, c), zu_isdigit(c));
}

void test_isalnum()
{
    std::printf("\n@@@@@@@@@@@@@TEST isalnum\n");
    compare_isalnum(49);
    compare_isalnum(90);
    compare_isalnum(64);
    compare_isalnum(0);
    compare_isalnum(-1);
    compare_isalnum(256);
}

void compare_isalnum(int32_t c)
{
    print_case(c);
    print_result_int(std_class(std_isalnum, c), zu_isalnum(c));
}

void test_isascii()
{
    std::printf("\n@@@@@@@@@@@@@TEST isascii\n");
    // The class covers 0 to 127, so the first and last cases lie one step outside it and the
    // middle two on its edges.
    compare_isascii(-1);
    compare_isascii(0);
    compare_isascii(127);
    compare_isascii(128);
}

// isascii is defined for every int, so it is asked directly.
void compare_isascii(int32_t c)
{
    print_case(c);
    print_result_int(std_isascii(c) != 0 ? 1 : 0, zu_isascii(c));
}

void test_isprint()
{
    std::printf("\n@@@@@@@@@@@@@TEST isprint\n");
    // 32 (the space) and 126 are the ends of the printable range in ASCII; 31 and 127 are the
    // control codes right beside them.
    compare_isprint(31);
    compare_isprint(32);
    compare_isprint(126);
    compare_isprint(127);
}

void compare_isprint(int32_t c)
{
    print_case(c);
    print_result_int(std_class(std_isprint, c), zu_isprint(c));
}

void test_toupper()
{
    std::printf("\n@@@@@@@@@@@@@TEST toupper\n");
    compare_toupper(97);
    compare_toupper(122);
    compare_toupper(68);
    compare_toupper(49);
    compare_toupper(33);
}

// The answer is a character code, not a truth value, so it is compared unfolded and without
// std_class. That leaves no range check: c must be an unsigned byte value or EOF, as the C
// function requires. For 97 both sides should give 65.
void compare_toupper(int32_t c)
{
    print_case(c);
    print_result_int(std_toupper(c), zu_toupper(c));
}

void test_tolower()
{
    std::printf("\n@@@@@@@@@@@@@TEST tolower\n");
    // Only 68 ('D') changes, to 100; the other cases must come back as they went in.
    compare_tolower(97);
    compare_tolower(122);
    compare_tolower(68);
    compare_tolower(49);
    compare_tolower(33);
}

void compare_tolower(int32_t c)
{
    print_case(c);
    print_result_int(std_tolower(c), zu_tolower(c));
}
