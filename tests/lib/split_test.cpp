// SPDX-License-Identifier: MIT
// Joining two texts and splitting a text into pieces.
#include "fixtures.h"
#include "zu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAreArray;
using testing::IsEmpty;
using zu_test::OwnedText;
using zu_test::pieces_of;

namespace
{

// Checks zu_strjoin and zu_strsplit against literal results and requires them to hand out new
// memory. A joined text is held by OwnedText, a split result by Table, which frees it at the end
// of the scope. The split inputs form one list of SplitCase values that runs through two
// parameterized tests, one for the contents of the pieces and one for their addresses; both rely
// on a null entry to end the table. A null operand makes the join null, while a null text still
// splits into a table, with no pieces.
TEST(Strjoin, MakesANewTextOfBothInOrder)
{
    struct Case {
        const char *first;
        const char *second;
        const char *expected;
    };
    const Case cases[] = {
        {"0123456789", "abcd", "0123456789abcd"},
        {"0123456789", "", "0123456789"},
        {"", "abcd", "abcd"},
        {"", "", ""},
        {"\x80 ", "\xff", "\x80 \xff"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        OwnedText joined(zu_strjoin(c.first, c.second));
        ASSERT_NE(joined, nullptr);
        EXPECT_STREQ(joined.get(), c.expected);
        // When one operand is empty the result reads the same as the other, so only the addresses
        // tell a new text from a returned argument.
        EXPECT_NE(joined.get(), c.first);
        EXPECT_NE(joined.get(), c.second);
    }
}

TEST(Strjoin, AbsentOperandGivesAbsent)
{
    EXPECT_EQ(zu_strjoin(nullptr, "abcd"), nullptr);
    EXPECT_EQ(zu_strjoin("abcd", nullptr), nullptr);
    EXPECT_EQ(zu_strjoin(nullptr, nullptr), nullptr);
}

// Owns a table of pieces for the length of a test.
struct Table {
    char **entries;
    explicit Table(char **table) : entries(table) {}
    // A copy would hold the same entries, and both destructors would free them.
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;
    ~Table()
    {
        zu_test::free_table(entries);
    }
};

struct SplitCase {
    std::string text;
    char separator;
    std::vector<std::string> pieces;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The separator
// goes out as a number because '\0' and '\xff' have no readable form.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << zu_test::escaped(c.text) << " at " << static_cast<int>(c.separator);
}

class StrsplitCases : public testing::TestWithParam<SplitCase>
{
};

TEST_P(StrsplitCases, CutsTheTextIntoItsPieces)
{
    const SplitCase &c = GetParam();
    Table table(zu_strsplit(c.text.c_str(), c.separator));
    ASSERT_NE(table.entries, nullptr);
    // The match covers count and order, so an empty expected list accepts just a table without
    // pieces.
    EXPECT_THAT(pieces_of(table.entries), ElementsAreArray(c.pieces));
}

TEST_P(StrsplitCases, PiecesAreSeparateBlocks)
{
    const SplitCase &c = GetParam();
    Table table(zu_strsplit(c.text.c_str(), c.separator));
    ASSERT_NE(table.entries, nullptr);
    const char *begin = c.text.c_str();
    for (std::size_t i = 0; table.entries[i] != nullptr; ++i) {
        const char *piece = table.entries[i];
        // The upper bound is inclusive: a piece that points at the text's own terminator also
        // counts as lying in the text.
        EXPECT_FALSE(piece >= begin && piece <= begin + c.text.size()) << "piece " << i;
        // Comparing with the earlier entries meets each pair once; five pieces give ten
        // comparisons.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(piece, table.entries[j]);
    }
}

// Runs of separators and separators at either end yield no empty pieces, so "a,,b,,,c" gives three
// and "aaaa" none. The literal with \xff is broken before b because a hex escape would take the b
// as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrsplitCases,
    testing::Values(SplitCase{"01a23a45a67a89", 'a', {"01", "23", "45", "67", "89"}},
                    SplitCase{"01a23a45a67a89a", 'a', {"01", "23", "45", "67", "89"}},
                    SplitCase{"*hello", '*', {"hello"}},
                    SplitCase{"0123456789", 'a', {"0123456789"}}, SplitCase{"aaaa", 'a', {}},
                    SplitCase{"", 'a', {}}, SplitCase{"a", 'a', {}}, SplitCase{"x", 'a', {"x"}},
                    SplitCase{"a,,b,,,c", ',', {"a", "b", "c"}}, SplitCase{",,a,,", ',', {"a"}},
                    SplitCase{"one two  three", ' ', {"one", "two", "three"}},
                    SplitCase{"a\xff"
                              "b\xff\xff",
                              '\xff',
                              {"a", "b"}},
                    // A zero separator matches no byte before the terminator.
                    SplitCase{"ab,cd", '\0', {"ab,cd"}}, SplitCase{"", '\0', {}}));

TEST(Strsplit, AbsentTextGivesOnlyTheEndMark)
{
    Table table(zu_strsplit(nullptr, 'a'));
    ASSERT_NE(table.entries, nullptr);
    EXPECT_THAT(pieces_of(table.entries), IsEmpty());
}

} // namespace
