// SPDX-License-Identifier: MIT
// The oracle must itself be right: the model against the documented
// examples, above all where the routines part from the C library (absent
// arguments, signed comparisons, the terminator for out-of-range characters,
// zu_strnstr's bound, the forward zu_memcpy, zu_atoi modulo 2^32).
#include "capture.h"
#include "harness.h"
#include "model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using zu_proof::OwnedText;
using zu_proof::position;
using zu_proof::take_pieces;
using zu_proof::text_or_absent;

namespace
{

// Calls the model routines with small inputs, largely from tables local to a test, and compares
// the results with expectations written beside them rather than taken from another implementation.
// Returned pointers are turned into something comparable first: owned text into a string, a found
// address into an index with -1 for no match, a list into a vector of its contents. Output
// routines run inside a capture of standard output. List tests own what they build and hand it
// back through zu_lstdel or zu_lstdelone with release_data. The digit text below is the common
// input, handy because each character's value equals its index.
const char digits[] = "0123456789";

// Takes exactly n bytes, NULs included, where building a string from the pointer alone would stop
// at the first NUL. The block must have n readable bytes.
std::string bytes(const char *block, size_t n)
{
    return std::string(block, n);
}

TEST(ModelTexts, LengthSubstringTrim)
{
    EXPECT_EQ(zu_model::zu_strlen(nullptr), 0u);
    EXPECT_EQ(zu_model::zu_strlen("0123\n56789"), 10u);
    EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strsub(digits, 2, 3)).get()), "234");
    EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strsub(digits, 7, 0)).get()), "");
    EXPECT_EQ(zu_model::zu_strsub(nullptr, 0, 1), nullptr);
    // The result needs len + 1 bytes for its terminator, and SIZE_MAX + 1 wraps to 0. The expected
    // answer is absent, not a tiny block.
    EXPECT_EQ(zu_model::zu_strsub(digits, 0, SIZE_MAX), nullptr);
    // The substring is taken by count, so a NUL inside the range is copied like any other byte.
    // Six bytes are compared: the five requested and the added terminator.
    const char with_nul[] = {'a', 'b', '\0', 'c', 'd'};
    const OwnedText across(zu_model::zu_strsub(with_nul, 0, 5));
    EXPECT_EQ(bytes(across.get(), 6), std::string("ab\0cd\0", 6));

    // Only space, tab and newline count as trimmable. Carriage return, vertical tab and form feed
    // stay, and they also shield the spaces behind them, as in the "\f a b \r" row. Text made up
    // solely of trimmable characters gives an empty string, not absent.
    const struct {
        const char *text;
        const char *trimmed;
    } trims[] = {
        {"  \t\n  aaaa \t\n   ", "aaaa"},
        {" \t  aaaa", "aaaa"},
        {"aaaa  \t   ", "aaaa"},
        {"  \t\t\t   ", ""},
        {"", ""},
        {"\raa\v", "\raa\v"},
        {"\f a b \r", "\f a b \r"},
        {" \tx\n", "x"},
    };
    for (const auto &t : trims)
        EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strtrim(t.text)).get()), t.trimmed)
            << t.text;
    EXPECT_EQ(zu_model::zu_strtrim(nullptr), nullptr);
}

TEST(ModelTexts, CopyAndAppend)
{
    EXPECT_EQ(zu_model::zu_strdup(nullptr), nullptr);
    EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strdup(digits)).get()), digits);

    // The tilde fill shows which bytes were written. Counts 5 and 10 leave no terminator behind
    // the copied digits, while count 15 writes ten digits, pads with five NULs and leaves the
    // sixteenth byte alone.
    const struct {
        size_t count;
        std::string written;
    } copies[] = {
        {0, "~~~~~~~~~~~~~~~~"},
        {5, "01234~~~~~~~~~~~"},
        {10, "0123456789~~~~~~"},
        {15, std::string("0123456789\0\0\0\0\0~", 16)},
    };
    for (const auto &c : copies) {
        char dst[17] = "~~~~~~~~~~~~~~~~";
        EXPECT_EQ(zu_model::zu_strncpy(dst, digits, c.count), dst);
        EXPECT_EQ(bytes(dst, 16), c.written) << c.count;
    }

    // The count limits the source bytes taken, not the size of the result: count 2 appends "ab",
    // and count 7 stops at the end of "abcd" after four.
    const struct {
        const char *dst;
        const char *src;
        size_t count;
        const char *result;
    } appends[] = {
        {digits, "abcd", 2, "0123456789ab"},
        {digits, "abcd", 4, "0123456789abcd"},
        {digits, "abcd", 7, "0123456789abcd"},
        {digits, "abcd", 0, digits},
        {digits, "", 1, digits},
        {"", "abcd", 5, "abcd"},
    };
    for (const auto &a : appends) {
        char dst[32] = {};
        zu_model::zu_strcpy(dst, a.dst);
        EXPECT_EQ(zu_model::zu_strncat(dst, a.src, a.count), dst);
        EXPECT_STREQ(dst, a.result) << a.dst << " + " << a.src << " / " << a.count;
        // The bounded append has already changed the buffer, so it is reset before the unbounded
        // one is checked on the same row.
        zu_model::zu_strcpy(dst, a.dst);
        zu_model::zu_strcat(dst, a.src);
        EXPECT_EQ(std::string(dst), std::string(a.dst) + a.src);
    }
    // This buffer is exactly full, and it must still read "abc" after the calls that pass an
    // absent source.
    char dst[4] = "abc";
    EXPECT_EQ(zu_model::zu_strcat(nullptr, "x"), nullptr);
    EXPECT_EQ(zu_model::zu_strcat(dst, nullptr), nullptr);
    EXPECT_EQ(zu_model::zu_strcpy(nullptr, "x"), nullptr);
    EXPECT_EQ(zu_model::zu_strncat(dst, nullptr, 3), nullptr);
    EXPECT_STREQ(dst, "abc");
}

TEST(ModelTexts, Strlcat)
{
    // The result is the smaller of size and the destination's length, plus the source's length.
    // For "ab" and "cdef" with size 5 that is 2 + 4 = 6, while only 5 - 2 - 1 = 2 characters fit,
    // giving "abcd". When size does not exceed the destination's length, as with ten digits and
    // size 5, the text is unchanged and the result is 5 + 10 = 15.
    const struct {
        const char *dst;
        const char *src;
        size_t size;
        size_t result;
        const char *after;
    } cases[] = {
        {digits, digits, 5, 15, digits},
        {digits, digits, 10, 20, digits},
        {digits, digits, 20, 20, "0123456789012345678"},
        {digits, "0123", 6, 10, digits},
        {"aaaa", "", 0, 0, "aaaa"},
        {"aaaa", "", 6, 4, "aaaa"},
        {"", "", 6, 0, ""},
        {"ab", "cdef", 5, 6, "abcd"},
    };
    for (const auto &c : cases) {
        char dst[32] = {};
        zu_model::zu_strcpy(dst, c.dst);
        EXPECT_EQ(zu_model::zu_strlcat(dst, c.src, c.size), c.result) << c.dst << ", " << c.size;
        EXPECT_STREQ(dst, c.after);
    }
    // With size 0 an absent destination counts as length 0, so the result is just the source's
    // length.
    EXPECT_EQ(zu_model::zu_strlcat(nullptr, "aaa", 0), 3u);
}

TEST(ModelSearch, Characters)
{
    const char *s = digits;
    // The value is not narrowed to a byte. 309 is 256 + 53 and would find '5' at index 5 if it
    // were, but the expected index is 10, the terminator. 256, -1 and 0 select the terminator in
    // the same way.
    const struct {
        int c;
        std::ptrdiff_t first;
    } finds[] = {{53, 5}, {97, -1}, {0, 10}, {256, 10}, {-1, 10}, {309, 10}, {48, 0}};
    for (const auto &f : finds)
        EXPECT_EQ(position(zu_model::zu_strchr(s, f.c), s), f.first) << f.c;
    // The digit '5' stands at indexes 2 and 5, so a search that stopped at the first match would
    // give 2.
    const char *repeated = "0153456789";
    EXPECT_EQ(position(zu_model::zu_strrchr(repeated, 53), repeated), 5);
    EXPECT_EQ(position(zu_model::zu_strrchr(s, 48), s), 0);
    EXPECT_EQ(position(zu_model::zu_strrchr(s, 97), s), -1);
    EXPECT_EQ(position(zu_model::zu_strrchr(s, 256), s), 10);
    EXPECT_EQ(zu_model::zu_strchr("", 55), nullptr);
    EXPECT_EQ(zu_model::zu_strrchr("", 55), nullptr);
    EXPECT_EQ(zu_model::zu_strchr(nullptr, 'a'), nullptr);
    EXPECT_EQ(zu_model::zu_strrchr(nullptr, 'a'), nullptr);
}

TEST(ModelSearch, Needles)
{
    // An empty needle matches at index 0 even in an empty haystack. "bcd" in "abc" matches two
    // characters and then meets the haystack's terminator, which must count as a mismatch.
    const struct {
        const char *haystack;
        const char *needle;
        std::ptrdiff_t at;
    } finds[] = {
        {digits, "123", 1}, {digits, "567", 5}, {digits, "aaa", -1}, {digits, "", 0},
        {"", "", 0},        {"", "aaa", -1},    {"abc", "bc", 1},    {"abc", "bcd", -1},
    };
    for (const auto &f : finds)
        EXPECT_EQ(position(zu_model::zu_strstr(f.haystack, f.needle), f.haystack), f.at)
            << f.haystack << " / " << f.needle;
    EXPECT_EQ(zu_model::zu_strstr(nullptr, ""), nullptr);
    EXPECT_EQ(zu_model::zu_strstr("", nullptr), nullptr);
}

// An occurrence counts only when it lies wholly within the first len bytes.
TEST(ModelSearch, StrnstrBound)
{
    // "89" starts at index 8 and ends at index 9, so it needs len 10; with 9 only its first byte
    // lies inside. The empty needle occupies no bytes and matches even at len 0. With SIZE_MAX the
    // terminator ends the search, and bound arithmetic must not wrap.
    const struct {
        const char *haystack;
        const char *needle;
        size_t len;
        std::ptrdiff_t at;
    } finds[] = {
        {digits, "123", 5, 1},  {digits, "123", 2, -1},
        {digits, "567", 3, -1}, {digits, "567", 5, -1},
        {digits, "567", 8, 5},  {digits, "89", 9, -1},
        {digits, "89", 10, 8},  {digits, "aaa", 3, -1},
        {digits, "", 5, 0},     {digits, "", 0, 0},
        {"", "", 2, 0},         {"", "aaa", 3, -1},
        {digits, "0", 0, -1},   {digits, "9", SIZE_MAX, 9},
    };
    for (const auto &f : finds)
        EXPECT_EQ(position(zu_model::zu_strnstr(f.haystack, f.needle, f.len), f.haystack), f.at)
            << f.haystack << " / " << f.needle << " / " << f.len;
    EXPECT_EQ(zu_model::zu_strnstr(nullptr, "", 3), nullptr);
    EXPECT_EQ(zu_model::zu_strnstr(digits, nullptr, 3), nullptr);
}

TEST(ModelSearch, SignedComparisons)
{
    // The exact difference is expected, not just its sign, with bytes read as signed. 0xE9 is -23,
    // so against 'a' it gives -23 - 97 = -120; read as unsigned it would give 136. Likewise 1
    // against 0xFF gives 1 - (-1) = 2. A text that ends first contributes its terminator, as in 0
    // - '0' = -48.
    const struct {
        const char *s1;
        const char *s2;
        int difference;
    } cases[] = {
        {digits, digits, 0},
        {digits, "0123456799", -1},
        {digits, "01234567890", -48},
        {digits, "123456789", -1},
        {"", "aaa", -97},
        {"aaaa", "", 97},
        {"", "", 0},
        {"\xE9", "a", -120},
        {"\x01", "\xFF", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zu_model::zu_strcmp(c.s1, c.s2), c.difference) << c.s1 << " / " << c.s2;

    // The first differing digit is at index 8, so count 5 reports equality and count 10 reports
    // -1. Comparison also ends at a terminator: against "0123" the fifth character gives '4' - 0 =
    // 52. The last row gives -128 - 1 = -129, which does not fit a signed char, so the subtraction
    // must be done as int.
    const struct {
        const char *s1;
        const char *s2;
        uint32_t count;
        int difference;
    } bounded[] = {
        {digits, digits, 5, 0},
        {digits, digits, 20, 0},
        {digits, "0123456799", 5, 0},
        {digits, "0123456799", 10, -1},
        {digits, "0123456799", 20, -1},
        {digits, "0123", 6, 52},
        {"aaaa", "", 0, 0},
        {"aaaa", "", 6, 97},
        {"\x80", "\x01", 1, -129},
    };
    for (const auto &c : bounded)
        EXPECT_EQ(zu_model::zu_strncmp(c.s1, c.s2, c.count), c.difference)
            << c.s1 << " / " << c.s2 << " / " << c.count;
    // With count 0 nothing is compared, so even two absent texts are equal.
    EXPECT_EQ(zu_model::zu_strncmp(nullptr, nullptr, 0), 0);
}

TEST(ModelJoinSplit, JoinAndSplit)
{
    EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strjoin(digits, "abcd")).get()),
              "0123456789abcd");
    EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_strjoin("", "")).get()), "");
    EXPECT_EQ(zu_model::zu_strjoin(nullptr, "a"), nullptr);
    EXPECT_EQ(zu_model::zu_strjoin("a", nullptr), nullptr);

    using Pieces = std::vector<std::string>;
    // Separators at the start, at the end or in a row produce no empty pieces. A NUL separator
    // cannot occur inside the text, so the whole text comes back as one piece.
    const struct {
        const char *text;
        char separator;
        Pieces pieces;
    } splits[] = {
        {"01a23a45a67a89", 'a', {"01", "23", "45", "67", "89"}},
        {"01a23a45a67a89a", 'a', {"01", "23", "45", "67", "89"}},
        {"*hello", '*', {"hello"}},
        {digits, 'a', {digits}},
        {"aaaa", 'a', {}},
        {"", 'a', {}},
        {"x,,y", ',', {"x", "y"}},
        {digits, '\0', {digits}},
        {nullptr, 'a', {}},
    };
    for (const auto &s : splits)
        EXPECT_EQ(take_pieces(zu_model::zu_strsplit(s.text, s.separator)), s.pieces)
            << text_or_absent(s.text);
}

TEST(ModelBlocks, FillCopyMove)
{
    char block[11] = "0000000000";
    // Unlike the text searches, the fill value is reduced to a byte: 305 - 256 = 49, which is '1'.
    EXPECT_EQ(zu_model::zu_memset(block, 305, 5), block);
    EXPECT_STREQ(block, "1111100000");
    zu_model::zu_bzero(block, 5);
    // Eleven bytes are compared, so the array's own terminator is covered too. The literal is
    // split because a '0' directly after \0 would be read as part of the same octal escape.
    EXPECT_EQ(bytes(block, 11), std::string("\0\0\0\0\0"
                                            "00000\0",
                                            11));

    char overlap[] = "abcdef";
    zu_model::zu_memcpy(overlap + 1, overlap, 5); // forward: the first byte repeats
    EXPECT_STREQ(overlap, "aaaaaa");
    // The destination overlaps the source from above. A plain forward copy would reread bytes it
    // had just written and give "ababab".
    char up[] = "abcdef";
    zu_model::zu_memmove(up + 2, up, 4);
    EXPECT_STREQ(up, "ababcd");
    // This is the opposite overlap, where a copy from the end backwards would give "efefef". The
    // two cases together require the direction to depend on the addresses.
    char down[] = "abcdef";
    zu_model::zu_memmove(down, down + 2, 4);
    EXPECT_STREQ(down, "cdefef");
    // An absent argument gives absent even when the length is 0, including when the destination is
    // present.
    EXPECT_EQ(zu_model::zu_memcpy(nullptr, "a", 0), nullptr);
    EXPECT_EQ(zu_model::zu_memmove(block, nullptr, 0), nullptr);

    const char *source = "aaaaabaaaa";
    // On a match the result points one past the copied stop byte: 'b' is at index 5, so the end is
    // 6. If the stop byte is not met within len, the bytes are still copied but the result is
    // absent. 354 is 256 + 98 and acts as 'b', since the value is reduced to a byte.
    const struct {
        int stop;
        size_t len;
        std::ptrdiff_t end;
        const char *after;
    } copies[] = {
        {98, 10, 6, "aaaaab0000"},
        {98, 3, -1, "aaa0000000"},
        {99, 10, -1, "aaaaabaaaa"},
        {354, 10, 6, "aaaaab0000"},
    };
    for (const auto &c : copies) {
        char dst[11] = "0000000000";
        EXPECT_EQ(position(zu_model::zu_memccpy(dst, source, c.stop, c.len), dst), c.end);
        EXPECT_STREQ(dst, c.after) << c.stop << " / " << c.len;
    }
}

TEST(ModelBlocks, SearchAndCompare)
{
    const char *s = digits;
    // Block searches reduce the wanted value to a byte, in contrast to zu_strchr. 300 - 256 = 44
    // is the comma at index 2, and -1 becomes 0xFF, first found at index 1.
    const char with_ff[] = {'a', static_cast<char>(0xFF), ',', static_cast<char>(0xFF)};
    EXPECT_EQ(position(zu_model::zu_memchr(s, 53, 10), s), 5);
    EXPECT_EQ(position(zu_model::zu_memchr(s, 112, 10), s), -1);
    EXPECT_EQ(position(zu_model::zu_memchr(s, 53, 3), s), -1);
    EXPECT_EQ(position(zu_model::zu_memchr(s, 53, 0), s), -1);
    EXPECT_EQ(position(zu_model::zu_memchr(with_ff, 300, 4), with_ff), 2);
    EXPECT_EQ(position(zu_model::zu_memchr(with_ff, -1, 4), with_ff), 1);
    EXPECT_EQ(zu_model::zu_memchr(nullptr, 'a', 3), nullptr);

    // The blocks differ at index 7, where '7' - '.' is 55 - 46 = 9. Stopping after four bytes
    // leaves them equal.
    EXPECT_EQ(zu_model::zu_memcmp(s, "0123456.89", 10), 9);
    EXPECT_EQ(zu_model::zu_memcmp(s, "0123456.89", 4), 0);
    EXPECT_EQ(zu_model::zu_memcmp(nullptr, nullptr, 0), 0);
    EXPECT_EQ(zu_model::zu_memcmp("\x80", "\x01", 1), -129);
    EXPECT_EQ(zu_model::zu_memcmp("\x01", "\xFF", 1), 2);
}

TEST(ModelParsing, Atoi)
{
    // Leading whitespace is skipped, then at most one sign, and digits must follow at once, so
    // "+-12" and "+ 12" give 0. Byte 0x0E lies just past the whitespace range and stops parsing.
    // Values wrap instead of saturating: 2147483648 becomes INT_MIN and -2147483649 becomes
    // INT_MAX. Two literals are split because a hex escape would otherwise swallow the digits
    // after it.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"0123", 123},
        {"\n -123", -123},
        {"+123", 123},
        {"asdf123", 0},
        {"123asdf", 123},
        {"0123\n56789", 123},
        {"", 0},
        {"\t\v\f\r 42", 42},
        {"\x0e"
         "42",
         0},
        {"+-12", 0},
        {"-+12", 0},
        {"--12", 0},
        {"+ 12", 0},
        {"12 34", 12},
        {"-0", 0},
        {"\xB2"
         "1",
         0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MAX},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999", 1215752191}, // 99999999999 mod 2^32
    };
    for (const auto &c : cases)
        EXPECT_EQ(zu_model::zu_atoi(c.text), c.value) << c.text;
}

TEST(ModelParsing, ClassesAndCase)
{
    // The rows sit on both sides of the range edges, such as '@' and 'A', 'Z' and '[', or 31 and
    // space. Class results must be exactly 1 or 0, not merely nonzero. 'a' + 256 belongs to no
    // class and maps to itself, so arguments must not be narrowed to a byte before testing.
    const struct {
        int c;
        int alpha, digit, alnum, ascii, print, upper, lower;
    } cases[] = {
        {'a', 1, 0, 1, 1, 1, 'A', 'a'},    {'z', 1, 0, 1, 1, 1, 'Z', 'z'},
        {'A', 1, 0, 1, 1, 1, 'A', 'a'},    {'Z', 1, 0, 1, 1, 1, 'Z', 'z'},
        {'`', 0, 0, 0, 1, 1, '`', '`'},    {'{', 0, 0, 0, 1, 1, '{', '{'},
        {'@', 0, 0, 0, 1, 1, '@', '@'},    {'[', 0, 0, 0, 1, 1, '[', '['},
        {'0', 0, 1, 1, 1, 1, '0', '0'},    {'9', 0, 1, 1, 1, 1, '9', '9'},
        {'/', 0, 0, 0, 1, 1, '/', '/'},    {':', 0, 0, 0, 1, 1, ':', ':'},
        {31, 0, 0, 0, 1, 0, 31, 31},       {' ', 0, 0, 0, 1, 1, ' ', ' '},
        {'~', 0, 0, 0, 1, 1, '~', '~'},    {127, 0, 0, 0, 1, 0, 127, 127},
        {0, 0, 0, 0, 1, 0, 0, 0},          {128, 0, 0, 0, 0, 0, 128, 128},
        {0xE9, 0, 0, 0, 0, 0, 0xE9, 0xE9}, {-1, 0, 0, 0, 0, 0, -1, -1},
        {256, 0, 0, 0, 0, 0, 256, 256},    {'a' + 256, 0, 0, 0, 0, 0, 'a' + 256, 'a' + 256},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(zu_model::zu_isalpha(c.c), c.alpha) << c.c;
        EXPECT_EQ(zu_model::zu_isdigit(c.c), c.digit) << c.c;
        EXPECT_EQ(zu_model::zu_isalnum(c.c), c.alnum) << c.c;
        EXPECT_EQ(zu_model::zu_isascii(c.c), c.ascii) << c.c;
        EXPECT_EQ(zu_model::zu_isprint(c.c), c.print) << c.c;
        EXPECT_EQ(zu_model::zu_toupper(c.c), c.upper) << c.c;
        EXPECT_EQ(zu_model::zu_tolower(c.c), c.lower) << c.c;
    }
}

TEST(ModelOutput, NumbersAndTexts)
{
    // INT_MIN has no positive counterpart in int, so a conversion that simply negated its argument
    // would overflow on the last row.
    const struct {
        int n;
        const char *text;
    } numbers[] = {{0, "0"},
                   {9, "9"},
                   {10, "10"},
                   {100, "100"},
                   {-123, "-123"},
                   {INT_MAX, "2147483647"},
                   {INT_MIN, "-2147483648"}};
    for (const auto &n : numbers) {
        EXPECT_EQ(text_or_absent(OwnedText(zu_model::zu_itoa(n.n)).get()), n.text);
        EXPECT_EQ(zu_test::capture_stdout([&] { zu_model::zu_putnbr(n.n); }), n.text);
    }
    EXPECT_EQ(zu_test::capture_stdout([] { zu_model::zu_putendl("hey"); }), "hey\n");
    // Absent text suppresses the newline as well, so nothing at all is written.
    EXPECT_EQ(zu_test::capture_stdout([] { zu_model::zu_putendl(nullptr); }), "");
    EXPECT_EQ(zu_test::capture_stdout([] { zu_model::zu_putstr(""); }), "");
    // A NUL character is a real byte of output. The expected string is built with a count because
    // a plain "" would mean no output.
    EXPECT_EQ(zu_test::capture_stdout([] { zu_model::zu_putchar_fd('\0', 1); }),
              std::string(1, '\0'));
}

// Releases only a node's data and ignores the size, which free does not need. The data must come
// from malloc or a related allocator; null is harmless, which matters for the node without data.
void release_data(void *data, size_t)
{
    std::free(data);
}

// Copies by the stored size rather than up to a NUL, so a terminator counted in the size shows up
// in the result. An empty list gives an empty vector.
std::vector<std::string> texts_of(const zu_list *list)
{
    std::vector<std::string> texts;
    for (; list != nullptr; list = list->next)
        texts.emplace_back(static_cast<const char *>(list->data), list->size);
    return texts;
}

// The comparison of the list checks: true when the second node's first byte
// is below the first node's.
unsigned char first_byte_below(zu_list *sorted, zu_list *placed)
{
    // Bytes are read as unsigned here, so values from 0x80 sort after ASCII. The comparison is
    // strict: equal bytes give 0, which the stability check depends on.
    return *static_cast<const unsigned char *>(placed->data) <
                   *static_cast<const unsigned char *>(sorted->data)
               ? 1
               : 0;
}

// Asks for no reordering, so a stable sort must hand the list back in its input order.
unsigned char never(zu_list *, zu_list *)
{
    return 0;
}

TEST(ModelLists, BuildPrintRelease)
{
    // With absent data the requested size is dropped: the node exists but holds a null pointer and
    // size 0.
    zu_list *absent = zu_model::zu_lstnew(nullptr, 5);
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->data, nullptr);
    EXPECT_EQ(absent->size, 0u);
    zu_model::zu_lstdelone(&absent, release_data);
    EXPECT_EQ(absent, nullptr);

    zu_list *list = zu_model::zu_strsplit_lst("123+456+789+", '+');
    // The stored size counts the terminator, so each three-digit piece has size 4. The trailing
    // separator adds no fourth node.
    const std::vector<std::string> pieces = {std::string("123\0", 4), std::string("456\0", 4),
                                             std::string("789\0", 4)};
    EXPECT_EQ(texts_of(list), pieces);
    EXPECT_EQ(zu_model::zu_lstlen(list), 3u);
    // The separator goes between nodes only, and the terminators counted in the sizes are not
    // printed.
    EXPECT_EQ(zu_test::capture_stdout([&] { zu_model::zu_putlststr(list, "###"); }),
              "123###456###789");
    zu_model::zu_lstdel(&list, release_data);
    EXPECT_EQ(list, nullptr);

    // The separator does not occur, so the text becomes a single node of 12 characters plus the
    // terminator, size 13.
    zu_list *whole = zu_model::zu_strsplit_lst("123+456+789+", 'a');
    EXPECT_EQ(texts_of(whole), std::vector<std::string>{std::string("123+456+789+\0", 13)});
    zu_model::zu_lstdel(&whole, release_data);
    EXPECT_EQ(zu_model::zu_strsplit_lst("", '+'), nullptr);
    EXPECT_EQ(zu_model::zu_strsplit_lst(nullptr, '+'), nullptr);
}

// Reduces a list to its first characters for a compact order check. Every node must have at least
// one byte of data, which holds for split pieces because they are never empty.
std::string firsts_of(const zu_list *list)
{
    std::string firsts;
    for (; list != nullptr; list = list->next)
        firsts.push_back(*static_cast<const char *>(list->data));
    return firsts;
}

TEST(ModelLists, MergesortIsStable)
{
    // Sorting relinks the nodes and may change which comes first, so the returned head must be
    // kept; it is the only handle for releasing the list.
    zu_list *nine = zu_model::zu_mergesort(zu_model::zu_strsplit_lst("2+5+7+9+8+3+1+4+6", '+'),
                                           first_byte_below);
    EXPECT_EQ(firsts_of(nine), "123456789");
    zu_model::zu_lstdel(&nine, release_data);

    // Tag the four 4s with their input order and see that it is kept.
    zu_list *twelve = zu_model::zu_strsplit_lst("2+5+4a+7+9+4b+8+3+4c+1+4d+6", '+');
    twelve = zu_model::zu_mergesort(twelve, first_byte_below);
    std::vector<std::string> order;
    // The pieces are read as terminated text here, which works because the split stores a NUL
    // after each one. The letter after the 4 is invisible to the comparison, which looks at the
    // first byte alone.
    for (const zu_list *node = twelve; node != nullptr; node = node->next)
        order.emplace_back(static_cast<const char *>(node->data));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4a", "4b", "4c", "4d", "5", "6", "7",
                                               "8", "9"}));
    zu_model::zu_lstdel(&twelve, release_data);

    zu_list *kept = zu_model::zu_mergesort(zu_model::zu_strsplit_lst("3+1+2", '+'), never);
    EXPECT_EQ(firsts_of(kept), "312");
    zu_model::zu_lstdel(&kept, release_data);
    EXPECT_EQ(zu_model::zu_mergesort(nullptr, never), nullptr);
}

} // namespace
