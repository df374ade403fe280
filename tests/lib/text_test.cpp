// SPDX-License-Identifier: MIT
// Length, substring, trimming, duplication, copy and concatenation of texts.
#include "fixtures.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using zu_test::bytes_of;
using zu_test::GuardedPage;
using zu_test::OwnedText;

namespace
{

// Checks the length, copying, trimming and appending routines on literal cases, looking at raw
// bytes wherever a C string comparison would stop too early. Routines that write into a caller's
// buffer get a Destination, whose canary bytes show how far the writes went; results that must be
// new texts are held by OwnedText and their addresses compared with the source. GuardedPage
// supplies operands next to inaccessible memory, so that a read too far faults instead of passing
// unnoticed. Null arguments have tests of their own, since the routines answer them differently: a
// length of zero, a null result, or, for the source of zu_strlcat, the empty text.
constexpr std::size_t buffer_size = 32;
// No text in these tests contains this character. One that did could overwrite a canary with an
// equal byte and go unnoticed.
constexpr char canary = '#';

// A destination buffer filled with canary bytes, then given a prefix.
struct Destination {
    char bytes[buffer_size];

    // The prefix may hold at most buffer_size bytes and is copied without a terminator. A test
    // whose routine looks for the end of the destination text has to pass with_nul(...), or the
    // search would run on through the canaries.
    explicit Destination(const std::string &prefix = "")
    {
        std::memset(bytes, canary, sizeof bytes);
        std::memcpy(bytes, prefix.data(), prefix.size());
    }
    // Overlays the start and leaves the rest, which lets a test build the expected buffer by hand:
    // "xxxx" overlaid with the two bytes "a\0" would become "a\0xx" and then canaries.
    void put(const std::string &written)
    {
        std::memcpy(bytes, written.data(), written.size());
    }
    // Takes the full 32 bytes whatever NULs they contain, so comparing two results compares the
    // whole buffers.
    std::string all() const
    {
        return std::string(bytes, sizeof bytes);
    }
    // Every byte from `from` on is still the canary.
    bool untouched_from(std::size_t from) const
    {
        // With `from` equal to buffer_size nothing is left to check and the answer is true.
        for (std::size_t i = from; i < buffer_size; ++i)
            if (bytes[i] != canary)
                return false;
        return true;
    }
};

// The text and its terminator, as bytes.
std::string with_nul(const std::string &text)
{
    // The one-character string is needed because appending the literal "\0" would stop at its
    // first byte and add nothing.
    return text + std::string(1, '\0');
}

bool lies_within(const char *place, const char *block, std::size_t length)
{
    // The end is exclusive, so callers count the terminator in `length` to have a pointer at it
    // treated as inside.
    return place >= block && place < block + length;
}

TEST(Strlen, CountsEveryByteBeforeTheTerminator)
{
    struct Case {
        const char *text;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0}, {"a", 1}, {"0123\n56789", 10}, {"\x80\xff\x7f", 3}, {"ab\0cd", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zu_strlen(c.text), c.length);
    }
}

// Texts that end against an inaccessible page, or begin right after one:
// whatever width the routine reads in, it must stay on the text's pages.
TEST(Strlen, StaysOnThePagesOfTheText)
{
    GuardedPage page;
    // Each extra byte moves the start of the text before the guard back by one, so 201 lengths
    // bring it to every offset within 64 bytes at least three times. After the guard the start
    // stays put and the terminator moves instead.
    for (std::size_t length = 0; length <= 200; ++length) {
        const std::string text(length, 'x');
        // The added byte is the terminator, which thus becomes the last readable byte before the
        // guard.
        EXPECT_EQ(zu_strlen(page.before_guard(text.c_str(), length + 1)), length);
        EXPECT_EQ(zu_strlen(page.after_guard(text.c_str(), length + 1)), length);
    }
}

TEST(Strlen, AbsentTextHasLengthZero)
{
    EXPECT_EQ(zu_strlen(nullptr), 0u);
}

TEST(Strsub, CopiesTheRangeIntoANewText)
{
    struct Case {
        std::string storage;
        std::uint32_t start;
        std::size_t length;
        std::string expected; // bytes of the result, terminator excluded
    };
    const Case cases[] = {
        {"0123456789", 2, 3, "234"},
        {"0123456789", 0, 10, "0123456789"},
        {"0123456789", 9, 1, "9"},
        {"0123456789", 0, 0, ""},
        {"0123456789", 5, 0, ""},
        {"0123456789", 10, 0, ""},
        {"\x80\xff\x01", 0, 3, "\x80\xff\x01"},
        // The range covers the terminator: it is copied like any other byte.
        {std::string("ab\0cd", 5), 1, 4, std::string("b\0cd", 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storage + " from " + std::to_string(c.start));
        // The explicit terminator makes storage.size() cover it, so the check for a new block
        // below includes a result that points at the terminator.
        const std::string storage = with_nul(c.storage);
        OwnedText result(zu_strsub(storage.c_str(), c.start, c.length));
        ASSERT_NE(result, nullptr);
        // Length plus one bytes are compared, which checks the result's terminator and what
        // follows an inner NUL. For "ab\0cd" from 1 for 4 that is b, NUL, c, d, NUL; a C string
        // comparison would end after the b.
        EXPECT_EQ(bytes_of(result.get(), c.length + 1), with_nul(c.expected));
        EXPECT_FALSE(lies_within(result.get(), storage.c_str(), storage.size()));
    }
}

TEST(Strsub, AbsentTextGivesAbsent)
{
    EXPECT_EQ(zu_strsub(nullptr, 0, 0), nullptr);
    EXPECT_EQ(zu_strsub(nullptr, 2, 3), nullptr);
}

TEST(Strsub, UnrepresentableLengthGivesAbsent)
{
    // With a terminator added, this length wraps round to 0 in size_t, so a block sized by the
    // plain sum would be far too small for the copy.
    EXPECT_EQ(zu_strsub("abc", 0, SIZE_MAX), nullptr);
}

TEST(Strtrim, DropsBlanksAtBothEnds)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // Blanks between other characters stay, and a text of blanks alone becomes the empty text, not
    // null. The bytes 0xa0 and 0xff are negative where char is signed, so a test such as c <= ' '
    // would drop them by mistake.
    const Case cases[] = {
        {"  \t\n  aaaa \t\n   ", "aaaa"},
        {" \t  aaaa", "aaaa"},
        {"aaaa  \t   ", "aaaa"},
        {"aaaa", "aaaa"},
        {"  \t\t\t   ", ""},
        {"", ""},
        {" ", ""},
        {"\n", ""},
        {" x ", "x"},
        {"\t\nx\n\t", "x"},
        {"  a \t\n b  ", "a \t\n b"},
        // Only space, tab and line feed are blanks.
        {"\raaaa\r", "\raaaa\r"},
        {" \vaaaa\f ", "\vaaaa\f"},
        {"\f", "\f"},
        {" \xa0x\xff ", "\xa0x\xff"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        OwnedText result(zu_strtrim(c.text));
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result.get(), c.expected);
        // Holds for "aaaa" too, where nothing is trimmed and returning the argument would give the
        // right characters. The extra byte catches a pointer to the terminator, where skipping the
        // blanks of an all-blank text would end.
        EXPECT_FALSE(lies_within(result.get(), c.text, std::strlen(c.text) + 1));
    }
}

TEST(Strtrim, AbsentTextGivesAbsent)
{
    EXPECT_EQ(zu_strtrim(nullptr), nullptr);
}

TEST(Strdup, MakesADistinctEqualText)
{
    const char *const texts[] = {"", "0123456789", "\x80\xff\x7f", "a b\n\t"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        OwnedText copy(zu_strdup(text));
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy.get(), text);
        // The characters would match just as well if the argument itself came back.
        EXPECT_NE(copy.get(), text);
    }
}

TEST(Strdup, AbsentTextGivesAbsent)
{
    EXPECT_EQ(zu_strdup(nullptr), nullptr);
}

TEST(Strcpy, CopiesTextAndTerminatorOnly)
{
    const char *const sources[] = {"", "0123456789", "\x80\xff"};
    for (const char *source : sources) {
        SCOPED_TRACE(source);
        // The x bytes differ from both canary and NUL, so a write past a short source shows. For
        // "" the buffer must become NUL, xxx, then 28 canaries.
        Destination dst("xxxx");
        EXPECT_EQ(zu_strcpy(dst.bytes, source), dst.bytes);
        Destination expected("xxxx");
        expected.put(with_nul(source));
        EXPECT_EQ(dst.all(), expected.all());
    }
}

TEST(Strcpy, AbsentArgumentGivesAbsentAndWritesNothing)
{
    Destination dst("xxxx");
    EXPECT_EQ(zu_strcpy(dst.bytes, nullptr), nullptr);
    EXPECT_EQ(zu_strcpy(nullptr, "abc"), nullptr);
    EXPECT_EQ(zu_strcpy(nullptr, nullptr), nullptr);
    EXPECT_EQ(bytes_of(dst.bytes, 4), "xxxx");
    EXPECT_TRUE(dst.untouched_from(4));
}

TEST(Strncpy, WritesExactlyCountBytes)
{
    struct Case {
        const char *source;
        std::size_t count;
        // Built with an explicit length where it holds NULs, since a plain literal would be cut at
        // the first one.
        std::string written;
    };
    // A count up to the source length leaves the result unterminated, as with 5 or 10 of the ten
    // digits. A larger one pads with NULs up to the count: 15 gives ten digits and five NULs.
    const Case cases[] = {
        {"0123456789", 0, ""},
        {"0123456789", 5, "01234"},
        {"0123456789", 10, "0123456789"},
        {"0123456789", 15, std::string("0123456789\0\0\0\0\0", 15)},
        {"", 1, std::string(1, '\0')},
        {"", 0, ""},
        {"ab", 3, std::string("ab\0", 3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " count " + std::to_string(c.count));
        Destination dst;
        EXPECT_EQ(zu_strncpy(dst.bytes, c.source, c.count), dst.bytes);
        EXPECT_EQ(bytes_of(dst.bytes, c.count), c.written);
        // With count 10 this requires byte 10 to be a canary still, so a terminator added beyond
        // the count fails.
        EXPECT_TRUE(dst.untouched_from(c.count));
    }
}

TEST(Strncpy, ReadsNoMoreThanCountSourceBytes)
{
    GuardedPage page;
    // The 4 is the last readable byte; looking for a terminator after it would touch the guard.
    const char *source = page.before_guard("01234", 5); // no terminator
    Destination dst;
    EXPECT_EQ(zu_strncpy(dst.bytes, source, 5), dst.bytes);
    EXPECT_EQ(bytes_of(dst.bytes, 5), "01234");
    EXPECT_TRUE(dst.untouched_from(5));
}

TEST(Strcat, AppendsSourceAfterDestinationText)
{
    struct Case {
        const char *destination;
        const char *source;
        const char *expected;
    };
    const Case cases[] = {
        {"0123456789", "abcd", "0123456789abcd"},
        {"0123456789", "", "0123456789"},
        {"", "abcd", "abcd"},
        {"", "", ""},
        {"a\x80", "\xff", "a\x80\xff"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " + " + c.source);
        // The terminator marks where appending starts; in the empty case it is the first byte.
        Destination dst(with_nul(c.destination));
        EXPECT_EQ(zu_strcat(dst.bytes, c.source), dst.bytes);
        // Counting the terminator, "0123456789" and "abcd" must fill 15 bytes, and the next check
        // wants canaries from byte 15 on.
        EXPECT_EQ(bytes_of(dst.bytes, std::strlen(c.expected) + 1), with_nul(c.expected));
        EXPECT_TRUE(dst.untouched_from(std::strlen(c.expected) + 1));
    }
}

TEST(Strcat, AbsentArgumentGivesAbsentAndWritesNothing)
{
    Destination dst(with_nul("abc"));
    EXPECT_EQ(zu_strcat(dst.bytes, nullptr), nullptr);
    EXPECT_EQ(zu_strcat(nullptr, "abc"), nullptr);
    EXPECT_EQ(zu_strcat(nullptr, nullptr), nullptr);
    EXPECT_EQ(bytes_of(dst.bytes, 4), with_nul("abc"));
    EXPECT_TRUE(dst.untouched_from(4));
}

TEST(Strncat, AppendsAtMostCountBytesAndATerminator)
{
    struct Case {
        const char *destination;
        const char *source;
        std::size_t count;
        const char *expected;
    };
    // A count beyond the source length adds no padding, unlike zu_strncpy: 7 with "abcd" still
    // ends at byte 15. With SIZE_MAX, adding the count to the destination length 2 would wrap
    // round to 1, so a limit computed that way would be wrong.
    const Case cases[] = {
        {"0123456789", "abcd", 2, "0123456789ab"},
        {"0123456789", "abcd", 4, "0123456789abcd"},
        {"0123456789", "abcd", 7, "0123456789abcd"},
        {"0123456789", "abcd", 0, "0123456789"},
        {"0123456789", "", 1, "0123456789"},
        {"", "abcd", 5, "abcd"},
        {"", "abcd", 0, ""},
        {"ab", "cd", SIZE_MAX, "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " + " + c.source + " count " +
                     std::to_string(c.count));
        Destination dst(with_nul(c.destination));
        EXPECT_EQ(zu_strncat(dst.bytes, c.source, c.count), dst.bytes);
        EXPECT_EQ(bytes_of(dst.bytes, std::strlen(c.expected) + 1), with_nul(c.expected));
        EXPECT_TRUE(dst.untouched_from(std::strlen(c.expected) + 1));
    }
}

TEST(Strncat, AbsentArgumentGivesAbsentAndWritesNothing)
{
    Destination dst(with_nul("abc"));
    EXPECT_EQ(zu_strncat(dst.bytes, nullptr, 3), nullptr);
    EXPECT_EQ(zu_strncat(nullptr, "abc", 3), nullptr);
    // A count of zero needs no source byte, yet a null source still gives null.
    EXPECT_EQ(zu_strncat(dst.bytes, nullptr, 0), nullptr);
    EXPECT_EQ(bytes_of(dst.bytes, 4), with_nul("abc"));
    EXPECT_TRUE(dst.untouched_from(4));
}

TEST(Strlcat, AppendsWithinSizeAndReportsTheWantedLength)
{
    struct Case {
        std::string destination; // buffer contents before the call
        const char *source;
        std::size_t size;
        std::size_t result;
        // Includes the terminator where one is expected, so that an unterminated result can be
        // told from a terminated one.
        std::string after; // buffer contents after the call; canaries follow
    };
    const std::string digits = with_nul("0123456789");
    // The result is the source length plus the destination length, the latter capped at size. Ten
    // digits with size 5 count as 5, so 5 + 10 gives 15 and nothing is written. With size 20 there
    // is room for 20 - 10 - 1 = 9 more bytes and a terminator, while the result is 20; a result of
    // at least size means that the full text did not fit.
    const Case cases[] = {
        {digits, "0123456789", 5, 15, digits},
        {digits, "0123456789", 10, 20, digits},
        {digits, "0123456789", 20, 20, with_nul("0123456789012345678")},
        {digits, "0123", 6, 10, digits},
        {digits, "0123", 15, 14, with_nul("01234567890123")},
        {with_nul("aaaa"), "", 6, 4, with_nul("aaaa")},
        {with_nul(""), "", 6, 0, with_nul("")},
        {with_nul("ab"), "cdef", 7, 6, with_nul("abcdef")},
        {with_nul("ab"), "cdef", 5, 6, with_nul("abcd")},
        {with_nul("ab"), "cdef", 4, 6, with_nul("abc")},
        {with_nul("ab"), "cdef", 3, 6, with_nul("ab")},
        {with_nul("ab"), "cdef", 2, 6, with_nul("ab")},
        // No terminator within size: the text stays unterminated.
        {"abcd", "xy", 4, 6, "abcd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.destination + " + " + c.source + " size " + std::to_string(c.size));
        Destination dst(c.destination);
        EXPECT_EQ(zu_strlcat(dst.bytes, c.source, c.size), c.result);
        EXPECT_EQ(bytes_of(dst.bytes, c.after.size()), c.after);
        EXPECT_TRUE(dst.untouched_from(c.after.size()));
    }
}

TEST(Strlcat, SizeZeroReadsNoDestinationByte)
{
    GuardedPage page;
    // With size 0 the destination counts as length 0 and the result is the source length alone.
    // Touching even one destination byte would fault.
    EXPECT_EQ(zu_strlcat(page.untouchable(), "aaa", 0), 3u);
    EXPECT_EQ(zu_strlcat(page.untouchable(), "", 0), 0u);
}

// An absent source is measured as 0 bytes and appended as the empty text:
// the result and every byte of the buffer are those of appending "".
TEST(Strlcat, AbsentSourceActsAsTheEmptyText)
{
    struct Case {
        std::string destination;
        std::size_t size;
        std::size_t result;
    };
    const Case cases[] = {
        {with_nul("abc"), 8, 3},
        {with_nul("abc"), 4, 3}, // room for the terminator only
        {with_nul(""), 8, 0},
        {"abcd", 4, 4}, // no terminator within size: nothing written
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.destination + " size " + std::to_string(c.size));
        // Two equal buffers, one given null and the other "", are compared in full afterwards, so
        // a difference beyond the terminator shows as well.
        Destination absent(c.destination), empty(c.destination);
        EXPECT_EQ(zu_strlcat(absent.bytes, nullptr, c.size), c.result);
        EXPECT_EQ(zu_strlcat(empty.bytes, "", c.size), c.result);
        EXPECT_EQ(absent.all(), empty.all());
    }
    GuardedPage page;
    EXPECT_EQ(zu_strlcat(page.untouchable(), nullptr, 0), 0u);
}

} // namespace
