// SPDX-License-Identifier: MIT
// Searching texts for a byte or a text, and ordering texts.
#include "fixtures.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using zu_test::GuardedPage;

namespace
{

// Cannot clash with a real position, since a match never lies before its haystack.
constexpr long absent = -1;

// Where a search result stands in its haystack, or `absent`.
long index_in(const char *haystack, const char *found)
{
    // The subtraction is valid only for a pointer into the same text. A match on the terminator
    // gives the text's length.
    return found == nullptr ? absent : static_cast<long>(found - haystack);
}

// The searched value is an int and not a char, so that the tables can hold values outside the
// range of a byte.
struct ByteSearch {
    const char *text;
    int c;
    long index;
};

std::string trace(const ByteSearch &s)
{
    return std::string("'") + s.text + "' for " + std::to_string(s.c);
}

TEST(Strchr, FindsTheFirstMatchingByte)
{
    // The numbers are byte values: 53 is '5', found at 2 and not 5 when the text holds it twice.
    // Values from 128 up must match bytes that are negative where char is signed. The literal
    // "\x01" "a" is split because the escape would otherwise take the 'a' as another hex digit.
    const ByteSearch cases[] = {
        {"0123456789", 53, 5},
        {"0123456789", 48, 0},
        {"0123456789", 57, 9},
        {"0153456789", 53, 2},
        {"0123456789", 97, absent},
        {"0123456789", 255, absent},
        {"", 55, absent},
        {"ab\xe9", 233, 2},
        {"a\x80", 128, 1},
        {"\xff", 255, 0},
        {"\x01"
         "a",
         1, 0},
    };
    for (const ByteSearch &s : cases) {
        SCOPED_TRACE(trace(s));
        EXPECT_EQ(index_in(s.text, zu_strchr(s.text, s.c)), s.index);
    }
}

TEST(Strchr, ValuesOutsideOneTo255SelectTheTerminator)
{
    // This differs from the standard strchr, which converts the value to char first. There 309,
    // being 256 + 53, would find '5' at index 5; here it must give the terminator at index 10.
    const ByteSearch cases[] = {
        {"0123456789", 0, 10},
        {"0123456789", 256, 10},
        {"0123456789", -1, 10},
        {"0123456789", 309, 10},
        {"0123456789", INT_MIN, 10},
        {"0123456789", INT_MAX, 10},
        {"", 0, 0},
        {"", 256, 0},
        // Not the byte 0xFF, nor the byte 0x80 that 384 would be cut down to.
        {"\xff", -1, 1},
        {"a\x80", 384, 2},
    };
    for (const ByteSearch &s : cases) {
        SCOPED_TRACE(trace(s));
        EXPECT_EQ(index_in(s.text, zu_strchr(s.text, s.c)), s.index);
    }
}

TEST(Strchr, AbsentTextGivesAbsent)
{
    EXPECT_EQ(zu_strchr(nullptr, 'a'), nullptr);
    // Even a search for the terminator gives null, as a null text has none.
    EXPECT_EQ(zu_strchr(nullptr, 0), nullptr);
}

TEST(Strrchr, FindsTheLastMatchingByte)
{
    // The first row holds '5' at 2 and at 5 and expects 5, where zu_strchr gives 2 for the same
    // text.
    const ByteSearch cases[] = {
        {"0153456789", 53, 5},
        {"0123456789", 48, 0},
        {"0123456789", 57, 9},
        {"aXbXc", 'X', 3},
        {"0123456789", 97, absent},
        {"", 55, absent},
        {"\xe9"
         "a\xe9",
         233, 2},
        {"\xff", 255, 0},
    };
    for (const ByteSearch &s : cases) {
        SCOPED_TRACE(trace(s));
        EXPECT_EQ(index_in(s.text, zu_strrchr(s.text, s.c)), s.index);
    }
}

TEST(Strrchr, ValuesOutsideOneTo255SelectTheTerminator)
{
    // The same rule as for zu_strchr, so the two searches agree on which values mean the
    // terminator.
    const ByteSearch cases[] = {
        {"0123456789", 0, 10},
        {"0123456789", 256, 10},
        {"0123456789", -1, 10},
        {"0123456789", 309, 10},
        {"", 0, 0},
        {"\xff", -1, 1},
    };
    for (const ByteSearch &s : cases) {
        SCOPED_TRACE(trace(s));
        EXPECT_EQ(index_in(s.text, zu_strrchr(s.text, s.c)), s.index);
    }
}

TEST(Strrchr, NeverReadsBeforeTheText)
{
    GuardedPage page;
    // The size of 4 includes the terminator, and the text begins right behind the guard, so
    // stepping one byte too far back faults.
    const char *text = page.after_guard("abc", 4);
    // A miss has to examine the first byte and stop there, which is where a backward scan could
    // run over.
    EXPECT_EQ(zu_strrchr(text, 'z'), nullptr);
    EXPECT_EQ(zu_strrchr(text, 'a'), text);
    // Only the terminator is stored, so there is no byte before it that may be read.
    const char *empty = page.after_guard("", 1);
    EXPECT_EQ(zu_strrchr(empty, 'a'), nullptr);
}

TEST(Strrchr, AbsentTextGivesAbsent)
{
    EXPECT_EQ(zu_strrchr(nullptr, 'a'), nullptr);
    EXPECT_EQ(zu_strrchr(nullptr, 0), nullptr);
}

struct TextSearch {
    const char *haystack;
    const char *needle;
    long index;
};

TEST(Strstr, FindsTheLeftmostOccurrence)
{
    // Some rows fail a scan that skips too far after a partial match. In "aaab" the needle "aab"
    // breaks off at its third byte and must be tried again from index 1; in "ababac" the needle
    // "abac" breaks off at its fourth and starts again at 2. An empty needle matches at 0, even in
    // an empty haystack.
    const TextSearch cases[] = {
        {"0123456789", "123", 1},
        {"0123456789", "567", 5},
        {"0123456789", "89", 8},
        {"0123456789", "9", 9},
        {"0123456789", "0123456789", 0},
        {"0123456789", "01234567890", absent},
        {"0123456789", "aaa", absent},
        {"0123456789", "", 0},
        {"", "", 0},
        {"", "aaa", absent},
        {"abc", "bc", 1},
        {"abc", "bcd", absent},
        {"aaab", "aab", 1},
        {"ababac", "abac", 2},
        {"xabcabc", "abc", 1},
        {"\xe9\xe9x", "\xe9x", 1},
    };
    for (const TextSearch &s : cases) {
        SCOPED_TRACE(std::string(s.needle) + " in " + s.haystack);
        EXPECT_EQ(index_in(s.haystack, zu_strstr(s.haystack, s.needle)), s.index);
    }
}

TEST(Strstr, ReadsNothingBeyondTheHaystack)
{
    GuardedPage page;
    const char *haystack = page.before_guard("abc", 4);
    // The haystack ends with its terminator right before the guard. Both missing needles agree up
    // to that terminator, so the comparison must stop there and not read the next byte.
    EXPECT_EQ(zu_strstr(haystack, "abcd"), nullptr);
    EXPECT_EQ(zu_strstr(haystack, "bcd"), nullptr);
    EXPECT_EQ(zu_strstr(haystack, "c"), haystack + 2);
}

TEST(Strstr, AbsentArgumentGivesAbsent)
{
    EXPECT_EQ(zu_strstr(nullptr, "a"), nullptr);
    EXPECT_EQ(zu_strstr("a", nullptr), nullptr);
    EXPECT_EQ(zu_strstr(nullptr, nullptr), nullptr);
}

// The length limits the haystack only and may be larger than the text, in which case the
// terminator ends the search.
struct BoundedSearch {
    const char *haystack;
    const char *needle;
    std::size_t length;
    long index;
};

std::string trace(const BoundedSearch &s)
{
    return std::string(s.needle) + " in " + s.haystack + " within " + std::to_string(s.length);
}

// Only an occurrence lying wholly within the first `length` bytes counts.
TEST(Strnstr, FindsOnlyAnOccurrenceWithinTheLength)
{
    // A match at index i of a needle with n bytes needs i + n <= length. "123" stands at 1, so
    // length 4 finds it and 3 does not; "567" stands at 5 and needs 8. Starting within the length
    // is not enough.
    const BoundedSearch cases[] = {
        {"0123456789", "123", 5, 1},
        {"0123456789", "123", 4, 1},
        {"0123456789", "123", 3, absent},
        {"0123456789", "123", 2, absent},
        {"0123456789", "567", 3, absent},
        {"0123456789", "567", 5, absent},
        {"0123456789", "567", 7, absent},
        {"0123456789", "567", 8, 5},
        {"0123456789", "89", 9, absent},
        {"0123456789", "89", 10, 8},
        {"0123456789", "89", 100, 8},
        {"0123456789", "aaa", 3, absent},
        {"0123456789", "aaa", 100, absent},
        {"0123456789", "0123456789", 9, absent},
        {"0123456789", "0123456789", 10, 0},
        {"0123456789", "0", 0, absent},
        {"0123456789", "0", 1, 0},
        {"abcabc", "c", 2, absent},
        {"abcabc", "cab", 5, 2},
        {"abcabc", "bc", 3, 1},
        {"", "aaa", 3, absent},
    };
    for (const BoundedSearch &s : cases) {
        SCOPED_TRACE(trace(s));
        EXPECT_EQ(index_in(s.haystack, zu_strnstr(s.haystack, s.needle, s.length)), s.index);
    }
}

TEST(Strnstr, EmptyNeedleGivesTheHaystackForEveryLength)
{
    const char *const haystacks[] = {"0123456789", ""};
    // Zero is included because an empty needle matches before any byte is looked at. SIZE_MAX
    // would expose arithmetic that adds the length to a position and wraps around.
    const std::size_t lengths[] = {0, 1, 2, 5, 10, 11, SIZE_MAX};
    for (const char *haystack : haystacks)
        for (std::size_t length : lengths) {
            SCOPED_TRACE(std::string(haystack) + " within " + std::to_string(length));
            EXPECT_EQ(zu_strnstr(haystack, "", length), haystack);
        }
}

TEST(Strnstr, AbsentArgumentGivesAbsent)
{
    // Both lengths are tried so that neither a length of 0 nor a null needle is taken for the
    // empty needle case, which returns the haystack.
    for (std::size_t length : {std::size_t{0}, std::size_t{5}}) {
        EXPECT_EQ(zu_strnstr(nullptr, "a", length), nullptr);
        EXPECT_EQ(zu_strnstr("a", nullptr, length), nullptr);
        EXPECT_EQ(zu_strnstr(nullptr, nullptr, length), nullptr);
    }
}

// The haystack holds exactly `length` bytes and no terminator.
TEST(Strnstr, ReadsNoMoreThanLengthBytes)
{
    GuardedPage page;
    const char *haystack = page.before_guard("0123456789", 10);
    EXPECT_EQ(zu_strnstr(haystack, "89", 10), haystack + 8);
    EXPECT_EQ(zu_strnstr(haystack, "9", 10), haystack + 9);
    EXPECT_EQ(zu_strnstr(haystack, "0123456789", 10), haystack);
    EXPECT_EQ(zu_strnstr(haystack, "xyz", 10), nullptr);
    EXPECT_EQ(zu_strnstr(haystack, "x", 10), nullptr);
    // The first byte matches at the last readable position, so the second may not be fetched: it
    // would lie in the guard.
    EXPECT_EQ(zu_strnstr(haystack, "9ab", 10), nullptr);
    EXPECT_EQ(zu_strnstr(haystack, "", 10), haystack);

    // Places a new text in the same page, so the earlier haystack pointer is not used from here
    // on.
    const char *shorter = page.before_guard("01234567", 8);
    EXPECT_EQ(zu_strnstr(shorter, "567", 8), shorter + 5);
    // The '7' is the last of the 8 bytes, and looking for the '8' after it would read past the
    // end.
    EXPECT_EQ(zu_strnstr(shorter, "78", 8), nullptr);
}

struct Ordering {
    const char *first;
    const char *second;
    int difference;
};

// Checks exact values, not just the sign, so a version that returns only -1, 0 or 1 would fail.
TEST(Strcmp, ReturnsTheSignedByteDifference)
{
    // The result is the first byte minus the second where the texts part. Against a longer text
    // that is the terminator minus '0', 0 - 48 = -48. Read as signed, 0xE9 is -23, and -23 - 97 =
    // -120; 0x80 against 0x7F gives -128 - 127 = -255.
    const Ordering cases[] = {
        {"0123456789", "0123456789", 0},
        {"0123456789", "0123456799", -1},
        {"0123456789", "01234567890", -48},
        {"0123456789", "123456789", -1},
        {"", "aaa", -97},
        {"aaaa", "", 97},
        {"", "", 0},
        {"ab", "aB", 32},
        // Bytes from 0x80 up count as negative.
        {"\xe9", "a", -120},
        {"a", "\xe9", 120},
        {"\x80", "\x7f", -255},
        {"\x7f", "\x80", 255},
        {"abc\x80", "abc", -128},
        {"abc", "abc\x80", 128},
        {"\xff", "\xfe", 1},
    };
    for (const Ordering &o : cases) {
        SCOPED_TRACE(std::string(o.first) + " vs " + o.second);
        const std::string first = o.first; // distinct storage for equal texts
        EXPECT_EQ(zu_strcmp(first.c_str(), o.second), o.difference);
    }
}

// The count is a 32-bit number and not a size_t, so its largest value in the table is UINT32_MAX.
struct BoundedOrdering {
    const char *first;
    const char *second;
    std::uint32_t count;
    int difference;
};

TEST(Strncmp, ComparesAtMostCountBytes)
{
    // The two long texts first differ at index 8: a count of 8 stops just before it and gives 0,
    // while 9 includes it and gives -1. With "0123" and a count of 6 the terminator meets '4',
    // which gives 52.
    const BoundedOrdering cases[] = {
        {"0123456789", "0123456789", 5, 0},
        {"0123456789", "0123456789", 10, 0},
        {"0123456789", "0123456789", 20, 0},
        {"0123456789", "0123456799", 5, 0},
        {"0123456789", "0123456799", 8, 0},
        {"0123456789", "0123456799", 9, -1},
        {"0123456789", "0123456799", 10, -1},
        {"0123456789", "0123456799", 20, -1},
        {"0123456789", "0123", 4, 0},
        {"0123456789", "0123", 6, 52},
        {"aaaa", "", 0, 0},
        {"aaaa", "", 6, 97},
        {"\xe9", "a", 1, -120},
        {"\x80", "\x7f", 1, -255},
        {"ab\0x", "ab\0y", 4, 0}, // nothing after a common terminator counts
        {"abc", "abd", UINT32_MAX, -1},
        {"abc", "abc", UINT32_MAX, 0},
    };
    for (const BoundedOrdering &o : cases) {
        SCOPED_TRACE(std::string(o.first) + " vs " + o.second + " count " +
                     std::to_string(o.count));
        EXPECT_EQ(zu_strncmp(o.first, o.second, o.count), o.difference);
    }
}

TEST(Strncmp, CountZeroReadsNothing)
{
    GuardedPage page;
    // The pointers differ, so a shortcut for equal pointers cannot make this pass; the count must
    // be tested before either text is read.
    EXPECT_EQ(zu_strncmp(page.untouchable(), page.untouchable() + 1, 0), 0);
}

TEST(Strncmp, ReadsNoMoreThanCountBytes)
{
    // Two pages, so that both texts can end right at a guard. Neither has a terminator, which
    // leaves the count as the only thing that stops equal texts.
    GuardedPage first_page;
    GuardedPage second_page;
    const char *first = first_page.before_guard("abcd", 4);
    const char *second = second_page.before_guard("abcd", 4);
    EXPECT_EQ(zu_strncmp(first, second, 4), 0);
    // Replaces the text in the second page, so only the new pointer is used below. The difference
    // is in the last readable byte, 'd' against 'e', which shows that the byte at count - 1 is
    // still compared.
    const char *other = second_page.before_guard("abce", 4);
    EXPECT_EQ(zu_strncmp(first, other, 4), -1);
}

} // namespace
