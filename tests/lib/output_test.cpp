// SPDX-License-Identifier: MIT
// Number text and descriptor output, list printing included.
//
// Bytes are collected through a pipe (or the capture helper for descriptor 1),
// and the write seam shows how many calls made them.
#include "capture.h"
#include "count_write.h"
#include "fail_malloc.h"
#include "fixtures.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using zu_test::OwnedText;
using zu_test::WriteCall;

namespace
{

// Two views of the same output: the bytes that arrived and the write calls that sent them.
// Comparing both shows how the output was cut up, which the bytes alone cannot.
struct Output {
    std::string bytes;
    std::vector<WriteCall> calls;
};

// The log is taken inside the pipe helper, so it covers the body's writes and not the helper's own
// work. The descriptor exists only during the body, and a test that needs it later must copy it
// out.
template <class Body> Output written_through_pipe(Body &&body)
{
    Output out;
    out.bytes =
        zu_test::pipe_output([&](int fd) { out.calls = zu_test::log_writes([&] { body(fd); }); });
    return out;
}

// The body gets no descriptor, because the forms tested this way choose descriptor 1 themselves.
template <class Body> Output written_to_stdout(Body &&body)
{
    Output out;
    out.bytes = zu_test::capture_stdout([&] { out.calls = zu_test::log_writes(body); });
    return out;
}

// One write of one byte to `fd` per byte of output, and no other call.
void expect_one_write_per_byte(const Output &out, int fd)
{
    // Together with the count of 1 checked below, equal totals mean one call per byte: "123" must
    // show three calls. For empty output the log must be empty too, so a write of zero bytes is
    // noticed.
    EXPECT_EQ(out.calls.size(), out.bytes.size());
    for (const WriteCall &call : out.calls) {
        EXPECT_EQ(call.fd, fd);
        EXPECT_EQ(call.count, 1u);
    }
}

struct Numeral {
    int value;
    const char *text;
};

// Shared by the itoa and putnbr tests. The values sit where the number of digits changes, such as
// 9 and 10 or 99 and 100, and at the limits of int. INT_MIN matters most, as its positive
// counterpart does not fit in an int.
const Numeral numerals[] = {
    {0, "0"},
    {9, "9"},
    {10, "10"},
    {99, "99"},
    {100, "100"},
    {123, "123"},
    {-1, "-1"},
    {-9, "-9"},
    {-10, "-10"},
    {-123, "-123"},
    {999999999, "999999999"},
    {1000000000, "1000000000"},
    {-1000000000, "-1000000000"},
    {INT_MAX, "2147483647"},
    {INT_MIN, "-2147483648"},
    {INT_MIN + 1, "-2147483647"},
};

TEST(Itoa, GivesTheDecimalNumeral)
{
    for (const Numeral &n : numerals) {
        SCOPED_TRACE(n.text);
        OwnedText text(zu_itoa(n.value));
        // Stops the test before a null pointer reaches the text comparison.
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text.get(), n.text);
    }
}

// The block holds the characters and the terminator, nothing more.
TEST(Itoa, BlockFitsTheNumeral)
{
    for (const Numeral &n : numerals) {
        SCOPED_TRACE(n.text);
        char *text = nullptr;
        const zu_test::AllocRecord record = zu_test::watch_malloc([&] { text = zu_itoa(n.value); });
        ASSERT_NE(text, nullptr);
        // The braces make a vector with one element, so exactly one allocation of that size is
        // allowed. For -123 it is 4 characters plus the terminator, 5 bytes.
        EXPECT_EQ(record.sizes, std::vector<std::size_t>{std::strlen(n.text) + 1});
        std::free(text);
        EXPECT_EQ(zu_test::live_blocks(), 0u);
    }
}

TEST(PutcharFd, WritesEveryByteValueUnchanged)
{
    // Starts at 0, because a zero byte is ordinary output here and not an end of text.
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        // Holds an impossible descriptor until the body runs, so a body that never ran cannot
        // match a real one.
        int used = -1;
        const Output out = written_through_pipe([&](int fd) {
            used = fd;
            zu_putchar_fd(byte, fd);
        });
        // The expected string is built from a length and a byte, since a C string could not hold
        // the zero byte. ASSERT stops at the first wrong value instead of reporting up to 256 of
        // them.
        ASSERT_EQ(out.bytes, std::string(1, byte)) << "for " << value;
        expect_one_write_per_byte(out, used);
    }
}

TEST(PutstrFd, WritesEachByteBeforeTheTerminatorByItsOwnCall)
{
    // The empty text must cause no call at all, and the bytes from 0x80 up must pass through
    // unchanged.
    const char *const texts[] = {"", "a", "hello, world\n", "\x80\xff\x01 \t"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        int used = -1;
        const Output out = written_through_pipe([&](int fd) {
            used = fd;
            zu_putstr_fd(text, fd);
        });
        EXPECT_EQ(out.bytes, text);
        expect_one_write_per_byte(out, used);
    }
}

TEST(PutstrFd, AbsentTextWritesNothing)
{
    const Output out = written_through_pipe([](int fd) { zu_putstr_fd(nullptr, fd); });
    EXPECT_EQ(out.bytes, "");
    // Empty output alone would not reveal a write of zero bytes, so the log is checked as well.
    EXPECT_TRUE(out.calls.empty());
}

TEST(PutendlFd, WritesTheTextThenALineFeed)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // An empty text still gets its line feed, and one inside the text neither replaces nor
    // suppresses the one at the end.
    const Case cases[] = {{"hey", "hey\n"}, {"", "\n"}, {"a\nb", "a\nb\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int used = -1;
        const Output out = written_through_pipe([&](int fd) {
            used = fd;
            zu_putendl_fd(c.text, fd);
        });
        EXPECT_EQ(out.bytes, c.expected);
        expect_one_write_per_byte(out, used);
    }
}

// Null is not treated like an empty text, which would have produced one line feed.
TEST(PutendlFd, AbsentTextWritesNoLineFeedEither)
{
    const Output out = written_through_pipe([](int fd) { zu_putendl_fd(nullptr, fd); });
    EXPECT_EQ(out.bytes, "");
    EXPECT_TRUE(out.calls.empty());
}

TEST(PutnbrFd, WritesTheNumeralAndKeepsNoBlock)
{
    for (const Numeral &n : numerals) {
        SCOPED_TRACE(n.text);
        int used = -1;
        Output out;
        // Only the live count is used afterwards, so the returned record is dropped and the pipe
        // helper may run under watch as well.
        zu_test::watch_malloc([&] {
            out = written_through_pipe([&](int fd) {
                used = fd;
                zu_putnbr_fd(n.value, fd);
            });
        });
        EXPECT_EQ(out.bytes, n.text);
        expect_one_write_per_byte(out, used);
        EXPECT_EQ(zu_test::live_blocks(), 0u);
    }
}

TEST(DescriptorOneForms, WriteToStandardOutput)
{
    const Output text = written_to_stdout([] { zu_putstr("abc"); });
    EXPECT_EQ(text.bytes, "abc");
    // Checks the descriptor in each logged call, so output sent elsewhere is not accepted just
    // because the text is right.
    expect_one_write_per_byte(text, STDOUT_FILENO);

    const Output line = written_to_stdout([] { zu_putendl("abc"); });
    EXPECT_EQ(line.bytes, "abc\n");
    expect_one_write_per_byte(line, STDOUT_FILENO);

    const Output number = written_to_stdout([] { zu_putnbr(-123); });
    EXPECT_EQ(number.bytes, "-123");
    expect_one_write_per_byte(number, STDOUT_FILENO);
}

TEST(DescriptorOneForms, AbsentTextWritesNothing)
{
    EXPECT_EQ(written_to_stdout([] { zu_putstr(nullptr); }).bytes, "");
    EXPECT_EQ(written_to_stdout([] { zu_putendl(nullptr); }).bytes, "");
}

// Nodes on the stack, so printing is tested apart from building lists.
class ListPrinting : public testing::Test
{
  protected:
    // The arrays hold three characters and the terminator, which is why the nodes below give 4 as
    // their size.
    char first[4] = "123";
    char second[4] = "456";
    char third[4] = "789";
    // The links point into the array itself. GoogleTest builds a new fixture for each test, so a
    // test may change a node without affecting the others.
    zu_list nodes[3] = {
        {first, 4, &nodes[1]},
        {second, 4, &nodes[2]},
        {third, 4, nullptr},
    };
};

TEST_F(ListPrinting, SeparatorStandsBetweenNodesOnly)
{
    int used = -1;
    const Output out = written_through_pipe([&](int fd) {
        used = fd;
        zu_putlststr_fd(nodes, fd, "###");
    });
    // Three nodes take two separators, with none before the first or after the last.
    EXPECT_EQ(out.bytes, "123###456###789");
    expect_one_write_per_byte(out, used);
}

TEST_F(ListPrinting, SingleNodeWritesOnlyItsText)
{
    // Starting at the last node gives a list of one, because its link is null.
    const Output out = written_through_pipe([&](int fd) { zu_putlststr_fd(&nodes[2], fd, "###"); });
    EXPECT_EQ(out.bytes, "789");
}

TEST_F(ListPrinting, AbsentDataWritesOnlyTheSeparators)
{
    // The node stays linked, so both separators around it remain: "123", "+", nothing, "+", "789".
    nodes[1].data = nullptr;
    nodes[1].size = 0;
    const Output out = written_through_pipe([&](int fd) { zu_putlststr_fd(nodes, fd, "+"); });
    EXPECT_EQ(out.bytes, "123++789");
}

TEST_F(ListPrinting, AbsentSeparatorWritesNothingBetweenNodes)
{
    const Output out = written_through_pipe([&](int fd) { zu_putlststr_fd(nodes, fd, nullptr); });
    // A null separator counts as an empty one and does not stop the printing.
    EXPECT_EQ(out.bytes, "123456789");
}

TEST_F(ListPrinting, AbsentListWritesNothing)
{
    const Output out = written_through_pipe([](int fd) { zu_putlststr_fd(nullptr, fd, "###"); });
    EXPECT_EQ(out.bytes, "");
    EXPECT_TRUE(out.calls.empty());
}

TEST_F(ListPrinting, DescriptorOneForm)
{
    const Output out = written_to_stdout([&] { zu_putlststr(nodes, ", "); });
    EXPECT_EQ(out.bytes, "123, 456, 789");
    expect_one_write_per_byte(out, STDOUT_FILENO);
}

#ifdef _WIN32

// Windows' C runtime turns each line feed written to a descriptor in text
// mode into a carriage return and a line feed. zu writes its bytes as they
// are and leaves the mode as it finds it: the translation is the caller's
// choice, made with _setmode, for these routines as for its own writes.
TEST(TextModeDescriptor, TranslatesLineFeedsUntilTheCallerAsksForBinary)
{
    int ends[2];
    ASSERT_EQ(_pipe(ends, 4096, _O_TEXT), 0);
    // The reading end sees the bytes that went into the pipe.
    _setmode(ends[0], _O_BINARY);
    zu_putendl_fd("ab", ends[1]);
    zu_putchar_fd('\n', ends[1]);
    EXPECT_EQ(_setmode(ends[1], _O_BINARY), _O_TEXT);
    zu_putendl_fd("cd", ends[1]);
    zu_putchar_fd('\n', ends[1]);
    _close(ends[1]);
    EXPECT_EQ(zu_test::drain(ends[0]), "ab\r\n\r\ncd\n\n");
}

#endif

} // namespace
