// SPDX-License-Identifier: MIT
// Character classes, case mapping and decimal parsing.
#include "zu.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

struct Parse {
    std::string text;
    int value;
};

TEST(Atoi, ParsesTheNumberAtTheStart)
{
    // Parsing stops at the first character that is not a digit, so "0123\n56789" gives 123 and "12
    // 34" gives 12. Without any digit the result is 0, which cannot be told from a parsed "0".
    const Parse cases[] = {
        {"0123", 123},
        {"\n -123", -123},
        {"-123", -123},
        {"+123", 123},
        {"asdf123", 0},
        {"123asdf", 123},
        {"      1234", 1234},
        {"0123\n56789", 123},
        {"", 0},
        {"-0", 0},
        {"0", 0},
        {"7", 7},
        {"12 34", 12},
        {"-", 0},
        {"+", 0},
        {"000000000042", 42},
    };
    for (const Parse &p : cases) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(zu_atoi(p.text.c_str()), p.value);
    }
}

TEST(Atoi, SkipsTheSixBlankCharactersOnly)
{
    // The six blanks are codes 9 to 13 and 32. 0x0e and 0x1f lie just outside those ranges, and
    // 0x85 and 0xa0 are blanks in Latin-1 but not here. The literals are split because '4' and '2'
    // are hex digits and would join the escape.
    const Parse cases[] = {
        {"\t42", 42},
        {"\v42", 42},
        {"\f42", 42},
        {"\r42", 42},
        {" 42", 42},
        {"\n42", 42},
        {" \t\n\v\f\r-42", -42},
        {"\x0e"
         "42",
         0},
        {"\x1f"
         "42",
         0},
        {"\xa0"
         "42",
         0},
        {"\x85"
         "42",
         0},
    };
    for (const Parse &p : cases) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(zu_atoi(p.text.c_str()), p.value);
    }
}

TEST(Atoi, AcceptsOneSignRightBeforeTheDigits)
{
    // After one sign a digit must follow. A second sign or a blank ends the number before it has
    // begun, so the result is 0 and the 12 is never reached.
    const Parse cases[] = {
        {"+-12", 0}, {"-+12", 0}, {"--12", 0}, {"++12", 0}, {"+ 12", 0}, {"- 12", 0},
    };
    for (const Parse &p : cases) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(zu_atoi(p.text.c_str()), p.value);
    }
}

// Numbers outside the 32-bit range are reduced modulo 2^32.
TEST(Atoi, WrapsModulo2To32)
{
    // Results wrap and do not stick at a limit: 2147483648 - 2^32 = -2147483648, and -2147483649 +
    // 2^32 = 2147483647. The last case is too large even for 64 bits, so stopping at a 64-bit
    // maximum would not give 1.
    const Parse cases[] = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MAX},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967296", 0},
        {"99999999999", 1215752191}, // 99999999999 - 23 * 2^32
        {"-99999999999", -1215752191},
        {"18446744073709551617", 1}, // 2^64 + 1
    };
    for (const Parse &p : cases) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(zu_atoi(p.text.c_str()), p.value);
    }
}

using Classifier = int (*)(int);

// Pairs a routine with an independent statement of its class; the name only labels failures.
struct ClassDefinition {
    const char *name;
    Classifier classify;
    bool (*member)(int);
};

// Written as plain ASCII ranges and not with std::isalpha, whose answer depends on the locale and
// which is undefined for most negative values.
bool is_letter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

const ClassDefinition classes[] = {
    {"isalpha", zu_isalpha, is_letter},
    {"isdigit", zu_isdigit, is_digit},
    {"isalnum", zu_isalnum, [](int c) { return is_letter(c) || is_digit(c); }},
    {"isascii", zu_isascii, [](int c) { return c >= 0 && c <= 127; }},
    {"isprint", zu_isprint, [](int c) { return c >= 32 && c <= 126; }},
};

// Every argument the classifiers are likely to meet, and the extremes.
std::vector<int> probe_values()
{
    // 65601 = 65536 + 65 has 'A' in its low bits, so a routine that cut its argument to 8 or 16
    // bits would wrongly call it a letter.
    std::vector<int> values = {INT_MIN, INT_MIN + 1, -65536, INT_MAX, INT_MAX - 1, 65536, 65601};
    // The run covers all values of signed and unsigned char and goes on past 512, so each letter
    // also turns up with 256 added.
    for (int c = -300; c <= 600; ++c)
        values.push_back(c);
    return values;
}

TEST(Classifiers, AnswerExactlyOneForTheirRangeAndZeroElsewhere)
{
    const std::vector<int> values = probe_values();
    for (const ClassDefinition &definition : classes) {
        SCOPED_TRACE(definition.name);
        // Compares with exactly 1, which is stricter than the standard classifiers, where any
        // nonzero value means yes.
        for (int c : values)
            ASSERT_EQ(definition.classify(c), definition.member(c) ? 1 : 0) << "for " << c;
    }
}

TEST(Classifiers, BoundaryValues)
{
    struct Case {
        Classifier classify;
        int c;
        int expected;
    };
    // Mostly the first and last member of a class with its neighbours outside: '@' (64) and 'A'
    // (65), 'Z' (90) and '[' (91). 304 = 256 + '0' is the digit counterpart of 321.
    const Case cases[] = {
        {zu_isalpha, 97, 1},  {zu_isalpha, 65, 1},  {zu_isalpha, 122, 1}, {zu_isalpha, 90, 1},
        {zu_isalpha, 49, 0},  {zu_isalpha, 64, 0},  {zu_isalpha, 0, 0},   {zu_isalpha, -1, 0},
        {zu_isalpha, 256, 0}, {zu_isalpha, 96, 0},  {zu_isalpha, 123, 0}, {zu_isalpha, 91, 0},
        {zu_isalpha, 321, 0}, // 321 = 256 + 'A': the whole value counts, not its low byte
        {zu_isdigit, 48, 1},  {zu_isdigit, 57, 1},  {zu_isdigit, 90, 0},  {zu_isdigit, 64, 0},
        {zu_isdigit, 0, 0},   {zu_isdigit, -1, 0},  {zu_isdigit, 256, 0}, {zu_isdigit, 47, 0},
        {zu_isdigit, 58, 0},  {zu_isdigit, 304, 0}, {zu_isalnum, 49, 1},  {zu_isalnum, 90, 1},
        {zu_isalnum, 64, 0},  {zu_isalnum, 0, 0},   {zu_isalnum, -1, 0},  {zu_isalnum, 256, 0},
        {zu_isascii, -1, 0},  {zu_isascii, 0, 1},   {zu_isascii, 127, 1}, {zu_isascii, 128, 0},
        {zu_isascii, 256, 0}, {zu_isprint, 31, 0},  {zu_isprint, 32, 1},  {zu_isprint, 126, 1},
        {zu_isprint, 127, 0}, {zu_isprint, -1, 0},  {zu_isprint, 256, 0}, {zu_isprint, 160, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.classify(c.c), c.expected) << "for " << c.c;
}

TEST(CaseMapping, MapsOnlyAsciiLetters)
{
    for (int c : probe_values()) {
        // Upper and lower case ASCII letters lie 32 apart, 'a' (97) and 'A' (65); every other
        // value, negative ones included, must come back as it went in.
        const int upper = (c >= 'a' && c <= 'z') ? c - 32 : c;
        const int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        ASSERT_EQ(zu_toupper(c), upper) << "for " << c;
        ASSERT_EQ(zu_tolower(c), lower) << "for " << c;
    }
}

TEST(CaseMapping, BoundaryValues)
{
    EXPECT_EQ(zu_toupper(97), 65);
    EXPECT_EQ(zu_toupper(122), 90);
    // 353 = 256 + 'a' would change if only the low byte were looked at, and 0xe9 is a small letter
    // in Latin-1 but outside ASCII.
    for (int unchanged : {68, 49, 33, 96, 123, -1, 256, 353, 0xe9})
        EXPECT_EQ(zu_toupper(unchanged), unchanged);
    EXPECT_EQ(zu_tolower(68), 100);
    EXPECT_EQ(zu_tolower(65), 97);
    EXPECT_EQ(zu_tolower(90), 122);
    for (int unchanged : {97, 122, 49, 33, 64, 91, -1, 256, 321, 0xc9})
        EXPECT_EQ(zu_tolower(unchanged), unchanged);
}

} // namespace
