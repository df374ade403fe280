// SPDX-License-Identifier: MIT
// Filling, clearing, copying, moving, searching and comparing byte blocks.
#include "fixtures.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zu_test::bytes_of;
using zu_test::GuardedPage;

namespace
{

// The block every fill and copy case starts from: ten '0' bytes and a NUL.
struct Zeros {
    // Eleven bytes for ten digits: no case writes more than ten, so the closing NUL must survive
    // every call and shows up in the comparison if it does not.
    char bytes[11] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\0'};

    // The full array size goes along, so a comparison also covers the bytes beyond the written
    // part and any NUL among them, where a C string comparison would stop early.
    std::string all() const
    {
        return bytes_of(bytes, sizeof bytes);
    }
};

// Builds the expected image of a Zeros, adding the NUL by hand because std::string(text) stops
// before it. For the same reason text cannot carry a NUL of its own; such cases put a sized
// std::string in front, as in 4 raw bytes + block("000000") = 4 + 6 + 1 = 11 bytes.
std::string block(const char *text)
{
    return std::string(text) + std::string(1, '\0');
}

TEST(Memset, WritesTheLowByteOfTheValue)
{
    struct Case {
        int value;
        std::size_t length;
        std::string after;
    };
    // Only the low byte of the value counts: 305 = 256 + 49 writes '1' just as 49 does, 0x141 =
    // 256 + 65 writes 'A', and -1 writes 0xff. The 0xff literal is split because a hex escape
    // would swallow the zeros after it as further hex digits.
    const Case cases[] = {
        {49, 10, block("1111111111")},
        {305, 10, block("1111111111")},
        {49, 5, block("1111100000")},
        {49, 0, block("0000000000")},
        {-1, 3,
         block("\xff\xff\xff"
               "0000000")},
        {0x141, 1, block("A000000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " over " + std::to_string(c.length));
        // A fresh block for each case, so the bytes past length are known to be '0' and a write
        // too far is visible.
        Zeros z;
        EXPECT_EQ(zu_memset(z.bytes, c.value, c.length), z.bytes);
        EXPECT_EQ(z.all(), c.after);
    }
}

TEST(Memset, LengthZeroTouchesNothing)
{
    GuardedPage page;
    // The pointer has to come back even when there is nothing to fill.
    EXPECT_EQ(zu_memset(page.untouchable(), 'x', 0), page.untouchable());
}

TEST(Bzero, ClearsTheFirstLengthBytes)
{
    Zeros whole;
    zu_bzero(whole.bytes, 10);
    EXPECT_EQ(whole.all(), std::string(11, '\0'));

    Zeros half;
    zu_bzero(half.bytes, 5);
    // Five cleared bytes, five digits left and the closing NUL: 5 + 5 + 1 = 11, the size all()
    // returns.
    EXPECT_EQ(half.all(), std::string(5, '\0') + block("00000"));

    Zeros none;
    zu_bzero(none.bytes, 0);
    EXPECT_EQ(none.all(), block("0000000000"));
}

TEST(Memcpy, CopiesLengthBytes)
{
    // Ten of the eleven source bytes are copied, so the NUL at the end of the result is the
    // destination's own and not one brought over from here.
    const char source[] = "aaaaaaaaaa";
    Zeros whole;
    EXPECT_EQ(zu_memcpy(whole.bytes, source, 10), whole.bytes);
    EXPECT_EQ(whole.all(), block("aaaaaaaaaa"));

    Zeros half;
    EXPECT_EQ(zu_memcpy(half.bytes, source, 5), half.bytes);
    EXPECT_EQ(half.all(), block("aaaaa00000"));

    // Raw bytes: a NUL does not end the copy.
    Zeros raw;
    EXPECT_EQ(zu_memcpy(raw.bytes, "a\0b\xff", 4), raw.bytes);
    EXPECT_EQ(raw.all(), std::string("a\0b\xff", 4) + block("000000"));
}

TEST(Memcpy, AbsentArgumentGivesAbsentAndWritesNothing)
{
    // Length 0 matters as much as 10: with nothing to copy, a null argument must still give null
    // and not the destination. The C standard leaves null arguments to memcpy undefined, so this
    // is a contract of zu_memcpy alone.
    for (std::size_t length : {std::size_t{0}, std::size_t{10}}) {
        SCOPED_TRACE(length);
        Zeros z;
        EXPECT_EQ(zu_memcpy(z.bytes, nullptr, length), nullptr);
        EXPECT_EQ(zu_memcpy(nullptr, z.bytes, length), nullptr);
        EXPECT_EQ(zu_memcpy(nullptr, nullptr, length), nullptr);
        EXPECT_EQ(z.all(), block("0000000000"));
    }
}

// The copy runs strictly forward, one byte at a time.
TEST(Memcpy, OverlapCopiesForwardByteByByte)
{
    // With the destination one byte above the source, each byte read is the one just written, so
    // the first 'a' spreads over all six places. A copy that loaded several bytes before storing
    // would leave "aabcde" instead.
    char repeat_one[] = "abcdef";
    EXPECT_EQ(zu_memcpy(repeat_one + 1, repeat_one, 5), repeat_one + 1);
    EXPECT_STREQ(repeat_one, "aaaaaa");

    // At a distance of two the first two bytes repeat as a pattern: bytes 0 to 4 go to 2 to 6, and
    // from the third step on the source is already "ab" again.
    char repeat_two[] = "abcdefg";
    zu_memcpy(repeat_two + 2, repeat_two, 5);
    EXPECT_STREQ(repeat_two, "abababa");

    // With the destination below the source, a forward copy reads each byte before overwriting it,
    // so "cdef" arrives whole and the old "ef" stays behind it.
    char below[] = "abcdef";
    zu_memcpy(below, below + 2, 4);
    EXPECT_STREQ(below, "cdefef");
}

TEST(Memccpy, StopsAfterCopyingTheStopByte)
{
    const char source[] = "aaaaabaaaa";
    struct Case {
        int stop;
        std::size_t length;
        long returned; // index in the destination, -1 for absent
        std::string after;
    };
    const Case cases[] = {
        {98, 10, 6, block("aaaaab0000")}, {354, 10, 6, block("aaaaab0000")},
        {98, 6, 6, block("aaaaab0000")},  {98, 5, -1, block("aaaaa00000")},
        {98, 3, -1, block("aaa0000000")}, {99, 10, -1, block("aaaaabaaaa")},
        {97, 10, 1, block("a000000000")}, {98, 0, -1, block("0000000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.stop) + " within " + std::to_string(c.length));
        Zeros z;
        void *end = zu_memccpy(z.bytes, source, c.stop, c.length);
        const std::ptrdiff_t returned = end == nullptr ? -1 : static_cast<char *>(end) - z.bytes;
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(z.all(), c.after);
    }
}

TEST(Memccpy, EveryByteValueCanStopTheCopy)
{
    // Listed byte by byte, so the array has exactly five bytes and the only NUL is the one at
    // index 1.
    const char source[] = {'x', '\0', 'y', '\xff', 'z'};
    Zeros at_nul;
    EXPECT_EQ(zu_memccpy(at_nul.bytes, source, 0, 5), at_nul.bytes + 2);
    EXPECT_EQ(at_nul.all(), std::string("x\0", 2) + block("00000000"));

    Zeros at_ff;
    // -1 has the low byte 0xff, found at index 3 where plain char may hold it as a negative
    // number. Four bytes are copied and the end is index 4.
    EXPECT_EQ(zu_memccpy(at_ff.bytes, source, -1, 5), at_ff.bytes + 4);
    EXPECT_EQ(at_ff.all(), std::string(source, 4) + block("000000"));
}

TEST(Memccpy, AbsentArgumentGivesAbsentAndWritesNothing)
{
    Zeros z;
    EXPECT_EQ(zu_memccpy(z.bytes, nullptr, 'a', 10), nullptr);
    // The stop byte equals the first source byte, so a match would be immediate; the null
    // destination has to be noticed before anything is stored.
    EXPECT_EQ(zu_memccpy(nullptr, z.bytes, '0', 10), nullptr);
    EXPECT_EQ(zu_memccpy(nullptr, nullptr, 'a', 0), nullptr);
    EXPECT_EQ(z.all(), block("0000000000"));
}

TEST(Memmove, OverlapEndsWithTheSourcesFormerBytes)
{
    struct Case {
        std::size_t to;
        std::size_t from;
        std::size_t length;
        const char *after;
    };
    // Both directions of overlap are needed. In the first case "abcd" goes to index 2 and a plain
    // forward copy would give "ababab"; in the second "cdef" goes to index 0 and a plain backward
    // copy would give "efefef". The last case has blocks that touch without overlapping.
    const Case cases[] = {
        {2, 0, 4, "ababcd"}, {0, 2, 4, "cdefef"}, {1, 0, 5, "aabcde"},
        {0, 1, 5, "bcdeff"}, {3, 0, 0, "abcdef"}, {0, 3, 3, "defdef"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        char bytes[] = "abcdef";
        EXPECT_EQ(zu_memmove(bytes + c.to, bytes + c.from, c.length), bytes + c.to);
        EXPECT_STREQ(bytes, c.after);
    }
}

TEST(Memmove, DisjointBlocksAreCopied)
{
    Zeros z;
    EXPECT_EQ(zu_memmove(z.bytes, "abc\0d", 5), z.bytes);
    EXPECT_EQ(z.all(), std::string("abc\0d", 5) + block("00000"));
}

// Moving a block onto itself leaves the same contents whether or not bytes were copied, so the
// contents prove nothing. Sealing the page first turns any access into a fault.
TEST(Memmove, SameAddressTouchesNothing)
{
    GuardedPage page;
    // The address is taken before the seal; the test itself never looks at the bytes afterwards.
    char *bytes = page.usable();
    page.seal(); // any read or write would fault
    // Short and long blocks take different paths through the vector copies.
    for (const std::size_t length : {std::size_t{10}, std::size_t{200}, std::size_t{4096}})
        EXPECT_EQ(zu_memmove(bytes, bytes, length), bytes) << "length " << length;
}

TEST(Memmove, AbsentArgumentGivesAbsentAndWritesNothing)
{
    Zeros z;
    EXPECT_EQ(zu_memmove(z.bytes, nullptr, 10), nullptr);
    EXPECT_EQ(zu_memmove(nullptr, z.bytes, 10), nullptr);
    EXPECT_EQ(zu_memmove(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(z.all(), block("0000000000"));
}

TEST(Memchr, FindsTheFirstByteEqualToTheLowByte)
{
    struct Case {
        std::string bytes;
        int value;
        std::size_t length;
        long index; // -1 for absent
    };
    // The length is a hard bound: '5' (53) at index 5 is found within 6 bytes but not within 3.
    // 300 = 256 + 44 finds the comma at index 2, and -1 and 255 both mean the byte 0xff. A NUL is
    // an ordinary byte, found when asked for and passed over when looking for the 'd' behind it.
    const Case cases[] = {
        {"0123456789", 53, 10, 5},
        {"0123456789", 112, 10, -1},
        {"0123456789", 53, 3, -1},
        {"0123456789", 53, 6, 5},
        {"0123456789", 53, 0, -1},
        {"0123456789", 48, 10, 0},
        {"01,3,", 300, 5, 2},
        {"a\xff"
         "b\xff",
         -1, 4, 1},
        {"a\xff", 255, 2, 1},
        {std::string("ab\0cd", 5), 0, 5, 2},
        {std::string("ab\0cd", 5), 'd', 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes + " for " + std::to_string(c.value));
        const char *found = static_cast<const char *>(zu_memchr(c.bytes.data(), c.value, c.length));
        EXPECT_EQ(found == nullptr ? -1 : found - c.bytes.data(), c.index);
    }
}

TEST(Memchr, ReadsOnlyTheBlock)
{
    GuardedPage page;
    // Ten bytes leave out the literal's NUL, so the search has only its length to stop it. 'x'
    // forces a look at all ten bytes, and '9' must still be found in the last one.
    const char *bytes = page.before_guard("0123456789", 10);
    EXPECT_EQ(zu_memchr(bytes, 'x', 10), nullptr);
    EXPECT_EQ(zu_memchr(bytes, '9', 10), bytes + 9);
    EXPECT_EQ(zu_memchr(page.untouchable(), 'x', 0), nullptr);
}

TEST(Memchr, AbsentBlockGivesAbsent)
{
    EXPECT_EQ(zu_memchr(nullptr, 'a', 10), nullptr);
    EXPECT_EQ(zu_memchr(nullptr, 0, 0), nullptr);
}

TEST(Memcmp, ReturnsTheSignedByteDifference)
{
    struct Case {
        std::string first;
        std::string second;
        std::size_t length;
        int difference;
    };
    // The result is the difference at the first unequal byte and not just its sign: at index 7,
    // '7' - '.' = 55 - 46 = 9. Bytes count as signed, so 0x80 against 0x01 gives -128 - 1 = -129,
    // where unsigned bytes would give 127.
    const Case cases[] = {
        {"0123456789", "0123456.89", 10, 9},
        {"0123456789", "0123456.89", 4, 0},
        {"0123456789", "0123456.89", 0, 0},
        {"0123456.89", "0123456789", 10, -9},
        {"0123456789", "0123456789", 10, 0},
        // Raw bytes: comparison goes on past a NUL.
        {std::string("a\0b", 3), std::string("a\0c", 3), 3, -1},
        // Signed bytes, exact difference.
        {"\x80", "\x01", 1, -129},
        {"\x01", "\xff", 1, 2},
        {"\xff", "\x01", 1, -2},
        {"\x7f", "\x80", 1, 255},
        {"\x80", "\x7f", 1, -255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first + " vs " + c.second + " over " + std::to_string(c.length));
        EXPECT_EQ(zu_memcmp(c.first.data(), c.second.data(), c.length), c.difference);
    }
}

// Blocks that differ at p and again, the other way, at a later q: the
// first difference decides, at every p of lengths on both sides of the
// rounds of vectors the comparison reads at once.
TEST(Memcmp, AnswersTheFirstOfTwoDifferences)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 1; n <= 140; ++n)
        lengths.push_back(n);
    // Adds the lengths 186 to 264, 442 to 520 and 954 to 1032, so each round size is approached
    // from below and passed by up to eight bytes.
    for (const std::size_t round : {std::size_t{256}, std::size_t{512}, std::size_t{1024}})
        for (std::size_t n = round - 70; n <= round + 8; ++n)
            lengths.push_back(n);
    lengths.insert(lengths.end(), {3000, 4200});
    for (const std::size_t n : lengths) {
        // The second block one byte off the first's alignment.
        std::string first(n, 'm');
        // The leading space shifts the compared block by one byte; b2 points past it and stays
        // valid because second is not resized.
        std::string second = " " + first;
        char *b2 = second.data() + 1;
        for (std::size_t p = 0; p < n; ++p) {
            // As a signed byte 0x90 is -112, so 'm' (109) minus it is 221. The later 'z' (122)
            // would give 109 - 122 = -13, the opposite sign, so an answer taken from the wrong
            // place cannot pass.
            b2[p] = '\x90';
            // The second difference is tried right behind the first and at the very end. At p = n
            // - 1 neither place is behind p, so both are skipped.
            for (const std::size_t q : {p + 1, n - 1}) {
                if (q <= p || q >= n)
                    continue;
                b2[q] = 'z';
                ASSERT_EQ(zu_memcmp(first.data(), b2, n), 'm' - -0x70)
                    << "length " << n << ", differences at " << p << " and " << q;
                ASSERT_EQ(zu_memcmp(b2, first.data(), n), -0x70 - 'm')
                    << "length " << n << ", differences at " << p << " and " << q;
                b2[q] = 'm';
            }
            // Both changes are undone, so the next p starts from two equal blocks again.
            b2[p] = 'm';
        }
    }
}

TEST(Memcmp, BlockWithItselfIsEqual)
{
    const char bytes[] = "0123456789";
    EXPECT_EQ(zu_memcmp(bytes, bytes, 10), 0);
}

TEST(Memcmp, ReadsNoMoreThanLengthBytes)
{
    GuardedPage first_page;
    GuardedPage second_page;
    EXPECT_EQ(zu_memcmp(first_page.untouchable(), second_page.untouchable(), 0), 0);
    const char *first = first_page.before_guard("abc", 3);
    const char *second = second_page.before_guard("abd", 3);
    // The only difference, 'c' - 'd' = -1, is in the last byte, so the comparison must read all
    // three bytes.
    EXPECT_EQ(zu_memcmp(first, second, 3), -1);
}

} // namespace
