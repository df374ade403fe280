// SPDX-License-Identifier: MIT
// The C++ owners of zu.hpp when malloc refuses, and the blocks they leave
// behind: none, whatever call is refused and whichever way a scope is left.
#include "fail_malloc.h"
#include "fixtures.h"
#include "zu.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using zu_test::AllocPlan;
using zu_test::AllocRecord;
using zu_test::Failure;
using zu_test::live_blocks;
using zu_test::watch_malloc;

namespace
{

// Upper bound for the search below; a routine that still meets a refusal at the fiftieth call
// fails the test, so the loop cannot run on forever.
constexpr std::size_t most_calls = 50;

// What an owner held, noted before it went.
struct Held {
    bool present = false;
    std::size_t size = 0;
};

// Takes the owner by reference, so a temporary passed in lives until the caller's full expression
// ends and is then destroyed. Only plain values leave, which lets the blocks be counted once the
// owner is gone.
template <class Owner> Held held(const Owner &owner)
{
    return {static_cast<bool>(owner), owner.size()};
}

// Chosen over the template for lists: a list counts as present when it has at least one node.
Held held(const zu::list &owner)
{
    return {!owner.empty(), owner.size()};
}

struct OwningCall {
    const char *name;
    Held (*call)();
    std::size_t whole_size; // when every allocation is served
};

// For the texts whole_size is the length without the NUL, so strsub("abc", 1, 2) gives "bc" and 2;
// for the two splits it is the number of pieces.
const OwningCall owning_calls[] = {
    {"strdup", [] { return held(zu::strdup("abc")); }, 3},
    {"strjoin", [] { return held(zu::strjoin(std::string("ab"), "cd")); }, 4},
    {"strtrim", [] { return held(zu::strtrim(" a ")); }, 1},
    {"strsub", [] { return held(zu::strsub("abc", 1, 2)); }, 2},
    {"itoa", [] { return held(zu::itoa(-5)); }, 2},
    {"strsplit", [] { return held(zu::strsplit("a b c", ' ')); }, 3},
    {"strsplit_lst", [] { return held(zu::strsplit_lst("a b c", ' ')); }, 3},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const OwningCall &routine, std::ostream *out)
{
    *out << routine.name;
}

class OwnersWithoutMemory : public testing::TestWithParam<OwningCall>
{
};

TEST_P(OwnersWithoutMemory, ARefusalGivesAnEmptyOwnerAndNothingStays)
{
    const OwningCall &routine = GetParam();
    // Refuses the first call, then the second and so on, until a run ends with nothing refused. A
    // routine that makes two calls is thus run three times: two failures and one clean run, which
    // is checked against the full size.
    for (std::size_t nth = 1; nth <= most_calls; ++nth) {
        SCOPED_TRACE(testing::Message() << "malloc call " << nth << " refused");
        Held result;
        const AllocRecord record =
            watch_malloc(AllocPlan{Failure::nth_only, nth}, [&] { result = routine.call(); });
        ASSERT_FALSE(zu_test::lost_track());
        EXPECT_EQ(live_blocks(), 0u) << "the owner kept blocks after it went";
        if (record.refused == 0) {
            EXPECT_TRUE(result.present);
            EXPECT_EQ(result.size, routine.whole_size);
            return;
        }
        EXPECT_FALSE(result.present);
        EXPECT_EQ(result.size, 0u);
    }
    FAIL() << "never ran clean";
}

INSTANTIATE_TEST_SUITE_P(Wrappers, OwnersWithoutMemory, testing::ValuesIn(owning_calls),
                         [](const testing::TestParamInfo<OwningCall> &param) {
                             return std::string(param.param.name);
                         });

struct Push {
    const char *name;
    bool (*push)(zu::list &, const char *);
    std::vector<std::string> after; // "a b" with "c" pushed
};

const Push pushes[] = {
    {"push_back", [](zu::list &l, const char *s) { return l.push_back(s); }, {"a", "b", "c"}},
    {"push_front", [](zu::list &l, const char *s) { return l.push_front(s); }, {"c", "a", "b"}},
};

// The list is adopted, or built with push_back so that it knows its last
// node: a refused push must leave that as it was too.
TEST(OwnersWithoutMemory, PushRefusedLeavesTheListAsItWas)
{
    for (const Push &p : pushes) {
        for (const bool adopted : {false, true}) {
            SCOPED_TRACE(testing::Message() << p.name << (adopted ? ", adopted" : ", built"));
            zu::list words = zu::strsplit_lst("a b", ' ');
            if (!adopted) {
                words.clear();
                ASSERT_TRUE(words.push_back("a") && words.push_back("b"));
            }
            // The node, then its copy of the text.
            for (const std::size_t nth : {std::size_t{1}, std::size_t{2}}) {
                bool pushed = true;
                watch_malloc(AllocPlan{Failure::nth_only, nth},
                             [&] { pushed = p.push(words, "c"); });
                EXPECT_FALSE(pushed);
                EXPECT_EQ(live_blocks(), 0u);
                EXPECT_EQ(words.size(), 2u);
            }
            EXPECT_TRUE(p.push(words, "c"));
            EXPECT_EQ(zu_test::texts_of(words.get()), p.after);
            EXPECT_TRUE(words.push_back("d"));
            std::vector<std::string> expected = p.after;
            expected.emplace_back("d");
            EXPECT_EQ(zu_test::texts_of(words.get()), expected);
        }
    }
}

TEST(OwnersWithoutMemory, MembersThatReleaseNodesKeepNoBlock)
{
    zu::list words;
    watch_malloc([&] {
        for (const char *word : {"a", "b", "c", "d", "e"})
            EXPECT_TRUE(words.push_back(word));
        words.pop_front();
        words.erase_after(words.begin());
        EXPECT_EQ(words.remove_if([](const zu_list &node) { return zu::view(node) != "d"; }), 2u);
        EXPECT_THAT(zu_test::texts_of(words.get()), testing::ElementsAre("d"));
        words.pop_front();
    });
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(live_blocks(), 0u);
}

// Leaves the walk, and the function, at the first match, with a list and a
// text held.
std::size_t position_of(const char *text, std::string_view wanted)
{
    // Both owners are local, so either return has to free them. In "a b c d" the word "b" is met
    // at position 1; a word that is not there gives the length of the text, 7.
    const zu::list words = zu::strsplit_lst(text, ' ');
    const zu::text copy = zu::strdup(text);
    std::size_t position = 0;
    for (const zu_list &word : words) {
        if (zu::view(word) == wanted)
            return position;
        ++position;
    }
    return copy.size();
}

TEST(OwnersWithoutMemory, ReturningFromAWalkKeepsNothing)
{
    std::size_t position = 0;
    const AllocRecord record = watch_malloc([&] { position = position_of("a b c d", "b"); });
    EXPECT_EQ(position, 1u);
    // Shows that allocations were in fact seen, without which a live count of zero would prove
    // nothing.
    EXPECT_GT(record.calls, 0u);
    EXPECT_EQ(live_blocks(), 0u);
}

} // namespace
