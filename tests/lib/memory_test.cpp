// SPDX-License-Identifier: MIT
// Allocation behaviour: what every allocating routine does when malloc
// refuses, which blocks a result is made of, and that nothing is left behind.
//
// A routine is run once per malloc call it makes, with that call refused,
// until a run makes no refused call; every refused run must answer absent
// (the sort: still sort), leave errno as the refused malloc set it and keep
// no block.
#include "fail_malloc.h"
#include "fixtures.h"
#include "zu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using zu_test::AllocPlan;
using zu_test::AllocRecord;
using zu_test::Failure;
using zu_test::live_blocks;
using zu_test::watch_malloc;

namespace
{

// A bound far above what any routine here allocates: a run that never ends
// clean fails instead of looping.
constexpr std::size_t most_calls = 200;

// One row of the refusal table. Results travel as void pointers so that texts, tables and lists
// fit one test body; check and release must cast back to the type that call really returned, since
// the compiler cannot catch a mismatched row.
struct AllocatingCall {
    // Becomes the first part of a generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture. It is run again for
    // each refused call number and therefore has to allocate the same way on every run.
    void *(*call)();
    // Checks a result made with every allocation served.
    void (*check)(void *result);
    // Must free the whole result, because the live block count is compared with zero right after
    // it.
    void (*release)(void *result);
    // A refusal may still give a result, which must then pass `check`.
    bool may_survive_refusal = false;
};

void release_text(void *text)
{
    std::free(text);
}

void release_table(void *table)
{
    // The cast must name exactly the type that was turned into void in the row's call.
    zu_test::free_table(static_cast<char **>(table));
}

void release_nodes(void *list)
{
    zu_test::release_list(static_cast<zu_list *>(list));
}

void expect_text(void *result, const char *expected)
{
    // ASSERT leaves only this helper, not the test that called it, so the caller still goes on to
    // release the result and count blocks.
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(static_cast<const char *>(result), expected);
}

void expect_pieces(void *result, const std::vector<std::string> &expected)
{
    // Keeps a null table from being walked by pieces_of. An empty split is a table without pieces,
    // not a null pointer.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(zu_test::pieces_of(static_cast<char **>(result)), expected);
}

void expect_node_texts(void *result, const std::vector<std::string> &expected)
{
    EXPECT_EQ(zu_test::texts_of(static_cast<zu_list *>(result)), expected);
}

// Empty and absent inputs are listed because they allocate too: splitting a null text still gives
// an empty table. The strsplit_lst_absent row gives null even when nothing is refused, so a clean
// run has to be recognised by the allocation record and not by the result.
const AllocatingCall allocating_calls[] = {
    {"strsub", [] { return static_cast<void *>(zu_strsub("0123456789", 2, 3)); },
     [](void *r) { expect_text(r, "234"); }, release_text},
    {"strsub_empty", [] { return static_cast<void *>(zu_strsub("0123456789", 4, 0)); },
     [](void *r) { expect_text(r, ""); }, release_text},
    {"strtrim", [] { return static_cast<void *>(zu_strtrim(" \t aaaa \n")); },
     [](void *r) { expect_text(r, "aaaa"); }, release_text},
    {"strtrim_blanks", [] { return static_cast<void *>(zu_strtrim(" \t\n ")); },
     [](void *r) { expect_text(r, ""); }, release_text},
    {"strdup", [] { return static_cast<void *>(zu_strdup("0123456789")); },
     [](void *r) { expect_text(r, "0123456789"); }, release_text},
    {"strjoin", [] { return static_cast<void *>(zu_strjoin("0123456789", "abcd")); },
     [](void *r) { expect_text(r, "0123456789abcd"); }, release_text},
    {"strsplit", [] { return static_cast<void *>(zu_strsplit("01a23a45a67a89", 'a')); },
     [](void *r) {
         // Five pieces. With one table and one block per piece, as the split test further down
         // expects, that is six malloc calls: runs 1 to 6 are refused and run 7 is the clean one.
         expect_pieces(r, {"01", "23", "45", "67", "89"});
     },
     release_table},
    {"strsplit_no_piece", [] { return static_cast<void *>(zu_strsplit("aaaa", 'a')); },
     [](void *r) { expect_pieces(r, {}); }, release_table},
    {"strsplit_absent", [] { return static_cast<void *>(zu_strsplit(nullptr, 'a')); },
     [](void *r) { expect_pieces(r, {}); }, release_table},
    {"itoa", [] { return static_cast<void *>(zu_itoa(-123)); },
     [](void *r) { expect_text(r, "-123"); }, release_text},
    {"itoa_min", [] { return static_cast<void *>(zu_itoa(INT_MIN)); },
     [](void *r) { expect_text(r, "-2147483648"); }, release_text},
    {"lstnew", [] { return static_cast<void *>(zu_lstnew("123", 4)); },
     [](void *r) { expect_node_texts(r, {"123"}); }, release_nodes},
    {"lstnew_absent_bytes", [] { return static_cast<void *>(zu_lstnew(nullptr, 5)); },
     [](void *r) {
         // The next line reads through the pointer, so a null node must end the check here.
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(static_cast<zu_list *>(r)->data, nullptr);
     },
     release_nodes},
    {"lstnew_zero_bytes", [] { return static_cast<void *>(zu_lstnew("123", 0)); },
     [](void *r) {
         // Only the size is checked; the data pointer is left open, since either form of an empty
         // node is accepted.
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(static_cast<zu_list *>(r)->size, 0u);
     },
     // No byte to copy: a node without a data block is as good as one with.
     release_nodes, true},
    {"strsplit_lst", [] { return static_cast<void *>(zu_strsplit_lst("123+456+789", '+')); },
     [](void *r) {
         // Three nodes with a data block each, so a late refusal finds earlier nodes that must be
         // given back.
         expect_node_texts(r, {"123", "456", "789"});
     },
     release_nodes},
    {"strsplit_lst_single", [] { return static_cast<void *>(zu_strsplit_lst("123", '+')); },
     [](void *r) { expect_node_texts(r, {"123"}); }, release_nodes},
    {"strsplit_lst_absent", [] { return static_cast<void *>(zu_strsplit_lst(nullptr, '+')); },
     [](void *r) { EXPECT_EQ(r, nullptr); }, release_nodes},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AllocatingCall. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const AllocatingCall &routine, std::ostream *out)
{
    *out << routine.name;
}

// The returned words end up in test names, which limits them to letters, digits and underscores.
const char *failure_name(Failure failure)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when one is added.
    switch (failure) {
    case Failure::nth_only:
        return "nth_only";
    case Failure::nth_onward:
        return "nth_onward";
    case Failure::none:
        break;
    }
    return "none";
}

// The parameter pairs a routine with a way of refusing. The fixture holds no state; what carries
// over between rounds is errno and the block tracking, which the test resets or checks itself.
class ExhaustedMemory : public testing::TestWithParam<std::tuple<AllocatingCall, Failure>>
{
};

// Refuses call 1, then call 2, and so on until the number lies past the routine's last call. For
// zu_strdup, which makes one call, round 1 is refused and must give null with ENOMEM, while round
// 2 runs clean, has its text checked and ends the test.
TEST_P(ExhaustedMemory, EveryRefusalGivesAbsentAndKeepsNothing)
{
    const AllocatingCall &routine = std::get<0>(GetParam());
    const Failure failure = std::get<1>(GetParam());
    // Counting starts at 1 because nth names a malloc call, not an index. The normal way out is
    // the return in the clean branch.
    for (std::size_t nth = 1; nth <= most_calls; ++nth) {
        SCOPED_TRACE("malloc call " + std::to_string(nth) + " refused");
        // Declared inside the loop so that a pointer from an earlier round, already released, can
        // never be taken for this round's result.
        void *result = nullptr;
        int error = 0;
        // Only the routine runs in the watched body. Assertions stay outside, so whatever they
        // allocate is neither counted nor refused.
        const AllocRecord record = watch_malloc(AllocPlan{failure, nth}, [&] {
            // Successful library calls do not clear errno, so an ENOMEM left from the previous
            // round would otherwise satisfy the check below.
            errno = 0;
            result = routine.call();
            // Copied at once, because later library calls, the test framework's included, may
            // change errno.
            error = errno;
        });
        // Comes before any use of the counts, as every check below relies on the record or on the
        // live blocks.
        ASSERT_FALSE(zu_test::lost_track());
        // No refusal means nth was beyond the last call, so the routine had all its memory and its
        // result can be judged in full.
        if (record.refused == 0) {
            // Without this, a routine that never reached the watched malloc would pass in round 1
            // with no refusal ever tried.
            EXPECT_GT(record.calls, 0u) << "the routine allocated nothing";
            routine.check(result);
            routine.release(result);
            EXPECT_EQ(live_blocks(), 0u) << "the result holds blocks its release does not reach";
            return;
        }
        // Applies to zu_lstnew with zero bytes: losing a data block may still leave a valid node.
        // If the node itself is refused the result is null, and the other branch demands ENOMEM as
        // usual.
        if (routine.may_survive_refusal && result != nullptr) {
            routine.check(result);
        } else {
            // EXPECT and not ASSERT, so an unwanted result is still released below and does not
            // spoil the block count of later rounds.
            EXPECT_EQ(result, nullptr);
            // Also catches cleanup code that changes errno after the refusal.
            EXPECT_EQ(error, ENOMEM) << "errno is not as the refused malloc left it";
        }
        if (result != nullptr)
            routine.release(result);
        // Covers partial work. If the third call of a split is refused, the two blocks already
        // served must have been freed by the routine, as the caller got no pointer to them.
        EXPECT_EQ(live_blocks(), 0u);
    }
    // Reached only when all 200 rounds had a refusal.
    FAIL() << "never ran clean";
}

// Seventeen rows times two ways of refusing give 34 tests.
INSTANTIATE_TEST_SUITE_P(Routines, ExhaustedMemory,
                         testing::Combine(testing::ValuesIn(allocating_calls),
                                          testing::Values(Failure::nth_only, Failure::nth_onward)),
                         [](const testing::TestParamInfo<ExhaustedMemory::ParamType> &param) {
                             // Builds names such as itoa_min_nth_only. GoogleTest rejects
                             // duplicates and characters other than letters, digits and
                             // underscores.
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    failure_name(std::get<1>(param.param));
                         });

// These routines must test for null before they ask for memory, unlike zu_strsplit, which
// allocates an empty table for a null text.
TEST(Allocation, AbsentArgumentsAllocateNothing)
{
    const AllocRecord record = watch_malloc([] {
        EXPECT_EQ(zu_strsub(nullptr, 0, 3), nullptr);
        EXPECT_EQ(zu_strtrim(nullptr), nullptr);
        EXPECT_EQ(zu_strdup(nullptr), nullptr);
        // Each side is tried alone, so a check of only one argument would be noticed.
        EXPECT_EQ(zu_strjoin(nullptr, "abc"), nullptr);
        EXPECT_EQ(zu_strjoin("abc", nullptr), nullptr);
    });
    EXPECT_EQ(record.calls, 0u);
}

// Blocks are as large as their text and terminator, no larger.
TEST(Allocation, TextBlocksFitTheirText)
{
    struct Case {
        const char *name;
        char *(*make)();
        std::size_t size;
    };
    // Sizes are text length plus one: the trimmed "aaaa" needs 4 + 1 = 5 and the joined text 10 +
    // 4 + 1 = 15. Empty results still own a block of one byte.
    const Case cases[] = {
        {"strdup", [] { return zu_strdup("0123456789"); }, 11},
        {"strdup empty", [] { return zu_strdup(""); }, 1},
        {"strsub", [] { return zu_strsub("0123456789", 2, 3); }, 4},
        {"strsub empty", [] { return zu_strsub("0123456789", 2, 0); }, 1},
        {"strtrim", [] { return zu_strtrim("  aaaa \t"); }, 5},
        {"strjoin", [] { return zu_strjoin("0123456789", "abcd"); }, 15},
        {"strjoin empty", [] { return zu_strjoin("", ""); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        char *text = nullptr;
        const AllocRecord record = watch_malloc([&] { text = c.make(); });
        // Matches exactly one recorded size, so a temporary second block fails the test as surely
        // as an oversized one.
        EXPECT_THAT(record.sizes, ElementsAre(c.size));
        std::free(text);
        EXPECT_EQ(live_blocks(), 0u);
    }
}

TEST(Allocation, SplitMakesATableAndOneBlockPerPiece)
{
    char **table = nullptr;
    const AllocRecord record = watch_malloc([&] { table = zu_strsplit("01a234a5", 'a'); });
    // Three pieces need four table entries, the last one marking the end. The texts "01", "234"
    // and "5" take 3, 4 and 2 bytes with their terminators.
    const std::vector<std::size_t> expected = {4 * sizeof(char *), 3, 4, 2};
    // Compared without order, so the table may be allocated before or after the pieces.
    EXPECT_THAT(record.sizes, UnorderedElementsAreArray(expected));
    // All four recorded blocks belong to the result; a smaller number would mean that one was
    // already freed.
    EXPECT_EQ(live_blocks(), 4u);
    zu_test::free_table(table);
    EXPECT_EQ(live_blocks(), 0u);
}

TEST(Allocation, LstnewMakesTheNodeAndACopyOfTheBytes)
{
    zu_list *node = nullptr;
    const AllocRecord record = watch_malloc([&] { node = zu_lstnew("123", 4); });
    // The second block is 4 bytes because the caller's size covers "123" and its terminator; the
    // routine adds nothing of its own.
    const std::vector<std::size_t> expected = {sizeof(zu_list), 4};
    EXPECT_THAT(record.sizes, UnorderedElementsAreArray(expected));
    zu_test::release_list(node);
    EXPECT_EQ(live_blocks(), 0u);
}

TEST(Allocation, LstdelReleasesEveryNodeBlock)
{
    zu_list *list = nullptr;
    // The record is not needed here; the list is built under watch so that its blocks show up in
    // the live count.
    watch_malloc([&] { list = zu_strsplit_lst("123+456+789", '+'); });
    EXPECT_EQ(live_blocks(), 6u); // three nodes, three data blocks
    zu_test::release_list(list);
    EXPECT_EQ(live_blocks(), 0u);
}

// The sort has no failure result: whatever malloc answers, it sorts.
class SortWithoutMemory : public testing::TestWithParam<Failure>
{
};

// The already sorted node comes first and the node being placed second. The comparison must stay
// strict: equal keys answer 0, which keeps the later node behind the earlier one. With "smaller or
// equal" the sort would lose its stability.
unsigned char placed_key_is_smaller(zu_list *sorted, zu_list *placed)
{
    return *static_cast<const char *>(placed->data) < *static_cast<const char *>(sorted->data);
}

// Gives the expected result as original positions, not keys, so that equal keys can be told apart.
// For "212" it is 1, 0, 2.
std::vector<std::size_t> stable_order(const std::string &keys)
{
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

// Keys of many ties, n of them.
std::string tied_keys(std::size_t n)
{
    std::string keys(n, ' ');
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = static_cast<char>('0' + (i * 7 + i / 13) % 10);
    return keys;
}

// A short list, sorted on the stack, then lists long enough that the sort
// asks malloc for its array, and again as the array grows: each refusal,
// wherever it comes, must still give the stable order.
TEST_P(SortWithoutMemory, StillSortsStablyAndKeepsNothing)
{
    for (const std::string &keys : {std::string("2547948341463917205864"), tied_keys(256),
                                    tied_keys(257), tied_keys(700), tied_keys(5000)})
        for (std::size_t nth = 1; nth <= most_calls; ++nth) {
            SCOPED_TRACE(std::to_string(keys.size()) + " nodes, malloc call " +
                         std::to_string(nth) + " refused");
            std::string data = keys;
            std::vector<zu_list> nodes(data.size());
            for (std::size_t i = 0; i < nodes.size(); ++i)
                nodes[i] = {&data[i], 1, i + 1 < nodes.size() ? &nodes[i + 1] : nullptr};

            zu_list *sorted = nullptr;
            const AllocRecord record = watch_malloc(AllocPlan{GetParam(), nth}, [&] {
                sorted = zu_mergesort(nodes.data(), placed_key_is_smaller);
            });
            std::vector<std::size_t> order;
            for (; sorted != nullptr && order.size() <= nodes.size(); sorted = sorted->next)
                order.push_back(static_cast<std::size_t>(sorted - nodes.data()));
            EXPECT_EQ(order, stable_order(keys));
            EXPECT_EQ(live_blocks(), 0u);
            if (keys.size() >= 700 && nth == 1) {
                EXPECT_GT(record.refused, 0u) << "the sort of a long list took no memory";
            }
            if (record.refused == 0)
                break;
            ASSERT_LT(nth, most_calls) << "never ran clean";
        }
}

INSTANTIATE_TEST_SUITE_P(Failures, SortWithoutMemory,
                         testing::Values(Failure::nth_only, Failure::nth_onward),
                         [](const testing::TestParamInfo<Failure> &param) {
                             return std::string(failure_name(param.param));
                         });

TEST(PutnbrFdWithoutMemory, WritesNothingAndKeepsNothing)
{
    for (std::size_t nth = 1; nth <= most_calls; ++nth) {
        SCOPED_TRACE("malloc call " + std::to_string(nth) + " refused");
        // Declared outside the pipe body, since it is filled in there but read after the pipe
        // helper has returned.
        AllocRecord record;
        const std::string written = zu_test::pipe_output([&](int fd) {
            // The watch sits inside the pipe helper, so a refusal can hit only zu_putnbr_fd and
            // not the setup of the pipe.
            record =
                watch_malloc(AllocPlan{Failure::nth_onward, nth}, [&] { zu_putnbr_fd(-123, fd); });
        });
        EXPECT_EQ(live_blocks(), 0u);
        if (record.refused == 0) {
            EXPECT_EQ(written, "-123");
            return;
        }
        // Nothing at all may be written, which also rules out a lone minus sign sent before the
        // refusal.
        EXPECT_THAT(written, IsEmpty());
    }
    FAIL() << "never ran clean";
}

} // namespace
