// SPDX-License-Identifier: MIT
// The C++ owners of zu.hpp: what each holds and gives back, what an absent
// result becomes, moves and release, and sorts with any callable, nested
// and on two threads at once.
#include "fixtures.h"
#include "zu.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Copies each text, so the result stays valid after the list is changed or gone.
std::vector<std::string> texts_of(const zu::list &list)
{
    std::vector<std::string> texts;
    for (const zu_list &node : list)
        texts.emplace_back(zu::view(node));
    return texts;
}

// Unlike texts_of this copies no characters: the views point into the pieces, so parts has to
// outlive the result.
std::vector<std::string_view> views_of(const zu::pieces &parts)
{
    return {parts.begin(), parts.end()};
}

TEST(CppText, WrappersOwnWhatTheRoutinesReturn)
{
    // Starts with three blanks, so 'a' is at index 3 and strsub(padded, 3, 2) gives "ab". The
    // blank inside "ab c" must survive trimming.
    const std::string padded = " \t ab c\n";
    const zu::text base = zu::strdup("base");
    struct Case {
        const char *name;
        zu::text result;
        const char *expected;
    };
    // Each result is built directly in the array, which then owns it to the end of the test. The
    // cases mix C strings, std::string and an owner as arguments, and base is used twice, so
    // passing an owner must not take its block.
    const Case cases[] = {
        {"strdup of a C text", zu::strdup("abc"), "abc"},
        {"strdup of a std::string", zu::strdup(padded), " \t ab c\n"},
        {"strtrim", zu::strtrim(padded), "ab c"},
        {"strtrim of blanks only", zu::strtrim(" \t\n"), ""},
        {"strjoin of a text and a std::string", zu::strjoin(base, std::string("+s")), "base+s"},
        {"strjoin of a C text and a text", zu::strjoin("c+", base), "c+base"},
        {"strsub", zu::strsub(padded, 3, 2), "ab"},
        {"itoa", zu::itoa(INT_MIN), "-2147483648"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.result);
        // For a present text both accessors give the same block; they differ only for an absent
        // one.
        EXPECT_EQ(c.result.get(), c.result.c_str());
        EXPECT_STREQ(c.result.c_str(), c.expected);
        EXPECT_EQ(c.result.view(), c.expected);
        EXPECT_EQ(c.result.size(), std::strlen(c.expected));
    }
}

TEST(CppText, AbsentResultsAreEmptyOwners)
{
    const zu::text empty_owner;
    // A null argument on either side makes the result absent, and an empty owner passed as an
    // argument counts as null.
    const zu::text absent[] = {
        zu::strdup(nullptr),       zu::strtrim(nullptr),      zu::strsub(nullptr, 0, 2),
        zu::strjoin(nullptr, "x"), zu::strjoin("x", nullptr), zu::strjoin(empty_owner, "x"),
        zu::text(nullptr),
    };
    for (const zu::text &text : absent) {
        EXPECT_FALSE(text);
        EXPECT_EQ(text.get(), nullptr);
        // Here c_str() gives an empty string while get() gives null, so only get() or the truth
        // test can tell an absent text from an empty one.
        EXPECT_STREQ(text.c_str(), "");
        EXPECT_THAT(text.view(), IsEmpty());
        EXPECT_EQ(text.size(), 0u);
    }
    // An empty text is present all the same.
    EXPECT_TRUE(zu::strtrim("   "));
}

TEST(CppText, MovesHandTheBlockOver)
{
    zu::text first = zu::strdup("first");
    // The address is noted before the moves, so the comparisons below prove that the block itself
    // changed hands and was not copied.
    const char *block = first.get();
    zu::text second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), block);

    zu::text third = zu::strdup("third");
    // The target already holds a text, which the assignment has to replace.
    third = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(third.get(), block);

    // Self-assignment goes through a reference because compilers warn about the plain form. An
    // assignment that freed its old block before taking the new one would lose the text here.
    zu::text &same = third;
    third = std::move(same);
    EXPECT_STREQ(third.c_str(), "first");
}

TEST(CppText, ReleaseGivesTheBlockUp)
{
    zu::text owner = zu::strdup("kept");
    const char *block = owner.get();
    // From here on no owner frees the block; the text adopted from it below takes that duty back,
    // so the test does not leak.
    char *given = owner.release();
    EXPECT_EQ(given, block);
    EXPECT_FALSE(owner);
    EXPECT_STREQ(given, "kept");
    const zu::text adopted(given);
    EXPECT_EQ(adopted.get(), given);
}

TEST(CppPieces, ARandomAccessRangeOfThePieces)
{
    // The std::string is a temporary and gone after this line, so the pieces must not point into
    // it. The separator at the end adds no empty sixth piece.
    const zu::pieces parts = zu::strsplit(std::string("01a23a45a67a89a"), 'a');
    EXPECT_TRUE(parts);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_THAT(views_of(parts), ElementsAre("01", "23", "45", "67", "89"));
    EXPECT_EQ(parts[4], "89");

    // Starts at index 3 of 5, hence "45" at offset -1 and a distance of 2 to the end. The postfix
    // decrement further down still yields "67" and only then moves to "45".
    zu::piece_iterator at = parts.begin() + 3;
    EXPECT_EQ(*at, "67");
    EXPECT_EQ(at[-1], "45");
    EXPECT_EQ(parts.end() - at, 2);
    EXPECT_EQ(*at--, "67");
    EXPECT_EQ(*at, "45");
    EXPECT_TRUE(parts.begin() < at && at <= parts.end() && parts.end() > at);
    // A binary search needs a sorted range, which these pieces are.
    EXPECT_EQ(std::lower_bound(parts.begin(), parts.end(), "45") - parts.begin(), 2);
    EXPECT_EQ(*std::make_reverse_iterator(parts.end()), "89");
}

TEST(CppPieces, NoPieceAndNoTable)
{
    // The cast is needed because a braced list must have one element type, and a bare nullptr has
    // its own.
    for (const char *text : {"aaaa", "", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(text == nullptr ? "(absent)" : text);
        const zu::pieces parts = zu::strsplit(text, 'a');
        // Even a null text gives a table, only without pieces. That differs from the default-built
        // owner below, which has no table and tests false.
        EXPECT_TRUE(parts) << "a table holding only the end mark";
        EXPECT_TRUE(parts.empty());
        EXPECT_EQ(parts.begin(), parts.end());
    }
    const zu::pieces none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.begin(), none.end());
}

TEST(CppPieces, MovesAndRelease)
{
    zu::pieces parts = zu::strsplit("a b", ' ');
    char *const *table = parts.get();
    zu::pieces moved = std::move(parts);
    EXPECT_FALSE(parts);
    EXPECT_EQ(parts.size(), 0u);
    EXPECT_EQ(moved.get(), table);
    EXPECT_EQ(moved.size(), 2u);

    // Assigning over a held table must leave only the new piece visible, with nothing of "a" and
    // "b".
    moved = zu::strsplit("c", ' ');
    EXPECT_THAT(views_of(moved), ElementsAre("c"));

    // After the release the table belongs to the test, which is why free_table is called at the
    // end.
    char **given = moved.release();
    EXPECT_FALSE(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_THAT(zu_test::pieces_of(given), ElementsAre("c"));
    zu_test::free_table(given);
}

TEST(CppList, WalksPushesAndPrints)
{
    zu::list words = zu::strsplit_lst("123+456+789", '+');
    EXPECT_EQ(words.size(), 3u);
    EXPECT_TRUE(words.push_back(std::string("10")));
    // With a length given, all five bytes are stored, the NUL and "cd" included. Reading them as
    // text still stops at the NUL, so the node shows as "ab" although its size is 5.
    EXPECT_TRUE(words.push_back("ab\0cd", 5));
    EXPECT_TRUE(words.push_back(nullptr));
    EXPECT_THAT(texts_of(words), ElementsAre("123", "456", "789", "10", "ab", ""));
    std::vector<std::size_t> sizes;
    for (zu_list &node : words)
        sizes.push_back(node.size);
    // Sizes of nodes made from text include the NUL: 3 + 1 = 4 for "123" and 2 + 1 = 3 for "10".
    // The null push leaves a node with size 0 and no data.
    EXPECT_THAT(sizes, ElementsAre(4, 4, 4, 3, 5, 0));
    EXPECT_EQ(&*words.begin(), words.get());

    const auto five = std::find_if(words.begin(), words.end(),
                                   [](const zu_list &node) { return node.size == 5; });
    // Must stop the test on failure, because the lines after it dereference the iterator.
    ASSERT_NE(five, words.end());
    EXPECT_EQ(zu::view(*five), "ab");
    EXPECT_EQ(std::next(five)->data, nullptr);

    const std::string printed = zu_test::pipe_output([&](int fd) { words.print("##", fd); });
    // Six nodes and five separators: the last node has no text, so the output ends with a
    // separator.
    EXPECT_EQ(printed, "123##456##789##10##ab##");
}

TEST(CppList, AbsentResultsAreEmptyLists)
{
    for (const char *text : {"++", "", static_cast<const char *>(nullptr)}) {
        zu::list words = zu::strsplit_lst(text, '+');
        EXPECT_TRUE(words.empty());
        EXPECT_EQ(words.size(), 0u);
        EXPECT_EQ(words.begin(), words.end());
        // With no nodes there is nothing to compare, so even a comparison that is no valid order
        // does no harm.
        words.sort([](const zu_list &, const zu_list &) { return true; });
        EXPECT_EQ(zu_test::pipe_output([&](int fd) { words.print(",", fd); }), "");
    }
}

// Release callbacks take no context: what they saw goes here.
std::vector<std::string> released;

void note_release(void *data, std::size_t size)
{
    // The text is copied before the data is freed; the other order would read freed memory. The
    // size is kept too, so the checks can see the NUL that is part of it.
    released.emplace_back(static_cast<const char *>(data), size);
    std::free(data);
}

TEST(CppList, ReleasesThroughItsCallback)
{
    released.clear();
    {
        zu::list words(zu_strsplit_lst("a bc", ' '), note_release);
        // The callback has to move along with the nodes. Nothing may be released by the move
        // itself, only when moved goes out of scope, and then each block once and in list order.
        const zu::list moved = std::move(words);
        EXPECT_TRUE(words.empty());
        EXPECT_THAT(released, IsEmpty());
    }
    // The sizes 2 and 3 take in the NUL that ends each literal, matching what the nodes store.
    EXPECT_THAT(released, ElementsAre(std::string("a", 2), std::string("bc", 3)));

    released.clear();
    zu::list target(zu_strsplit_lst("old", ' '), note_release);
    // The old node goes through the old callback, then the target takes over the new list's way of
    // freeing as well. If it kept note_release, the clear() below would record "new".
    target = zu::strsplit_lst("new", ' ');
    EXPECT_THAT(released, ElementsAre(std::string("old", 4)));
    released.clear();
    target.clear();
    EXPECT_TRUE(target.empty());
    EXPECT_THAT(released, IsEmpty()) << "the new list frees its data itself";
}

TEST(CppList, ReleaseAndAdopt)
{
    zu::list words = zu::strsplit_lst("x y", ' ');
    zu_list *head = words.get();
    zu_list *given = words.release();
    EXPECT_EQ(given, head);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(words.begin(), words.end());
    EXPECT_THAT(zu_test::texts_of(given), ElementsAre("x", "y"));
    // The released nodes were only read in between, so taking them over again puts their freeing
    // back with an owner.
    const zu::list adopted(given);
    EXPECT_EQ(adopted.get(), given);
    EXPECT_EQ(adopted.size(), 2u);
}

// The words of text, one node each: built with push_back, so that the list
// knows its last node, or adopted from zu_strsplit_lst, so that it has to
// find it.
zu::list list_of(const char *words, bool adopted)
{
    if (adopted)
        return zu::list(zu_strsplit_lst(words, ' '));
    zu::list list;
    for (const zu_list &word : zu::strsplit_lst(words, ' '))
        EXPECT_TRUE(list.push_back(word.data, word.size));
    return list;
}

std::vector<const zu_list *> nodes_of(const zu::list &list)
{
    std::vector<const zu_list *> nodes;
    for (const zu_list &node : list)
        nodes.push_back(&node);
    return nodes;
}

bool is_word(const zu_list &node, std::string_view word)
{
    return zu::view(node) == word;
}

// Whatever a member did to the chain, the next append must link after the
// node that is last now: one that went would be written after release, one
// that is no longer last would cut the chain.
struct Change {
    const char *name;
    const char *words;
    void (*change)(zu::list &);
    std::vector<std::string> after;
};

const Change changes[] = {
    {"pop_front of the only node", "a", [](zu::list &l) { l.pop_front(); }, {}},
    {"pop_front of the first of two", "a b", [](zu::list &l) { l.pop_front(); }, {"b"}},
    {"pop_front of an empty list", "", [](zu::list &l) { l.pop_front(); }, {}},
    {"pop_front of both nodes",
     "a b",
     [](zu::list &l) {
         l.pop_front();
         l.pop_front();
     },
     {}},
    {"push_front onto an empty list",
     "",
     [](zu::list &l) { EXPECT_TRUE(l.push_front("x")); },
     {"x"}},
    {"push_front", "a", [](zu::list &l) { EXPECT_TRUE(l.push_front("x")); }, {"x", "a"}},
    {"erase_after of the last node",
     "a b",
     [](zu::list &l) { EXPECT_EQ(l.erase_after(l.begin()), l.end()); },
     {"a"}},
    {"erase_after in the middle",
     "a b c",
     [](zu::list &l) {
         const zu::list::iterator after = l.erase_after(l.begin());
         ASSERT_NE(after, l.end());
         EXPECT_TRUE(is_word(*after, "c"));
     },
     {"a", "c"}},
    {"erase_after at the last node",
     "a b",
     [](zu::list &l) { EXPECT_EQ(l.erase_after(std::next(l.begin())), l.end()); },
     {"a", "b"}},
    {"erase_after at end()",
     "a",
     [](zu::list &l) { EXPECT_EQ(l.erase_after(l.end()), l.end()); },
     {"a"}},
    {"remove_if of the last node",
     "a b c",
     [](zu::list &l) { EXPECT_EQ(l.remove_if([](auto &n) { return is_word(n, "c"); }), 1u); },
     {"a", "b"}},
    {"remove_if of the first node",
     "a b c",
     [](zu::list &l) { EXPECT_EQ(l.remove_if([](auto &n) { return is_word(n, "a"); }), 1u); },
     {"b", "c"}},
    {"remove_if of every node",
     "a b c",
     [](zu::list &l) { EXPECT_EQ(l.remove_if([](auto &) { return true; }), 3u); },
     {}},
    {"remove_if of no node",
     "a b c",
     [](zu::list &l) { EXPECT_EQ(l.remove_if([](auto &) { return false; }), 0u); },
     {"a", "b", "c"}},
    {"remove_if of every other node",
     "a b a c a",
     [](zu::list &l) { EXPECT_EQ(l.remove_if([](auto &n) { return is_word(n, "a"); }), 3u); },
     {"b", "c"}},
    {"reverse", "a b c", [](zu::list &l) { l.reverse(); }, {"c", "b", "a"}},
    {"reverse of one node", "a", [](zu::list &l) { l.reverse(); }, {"a"}},
    {"reverse of an empty list", "", [](zu::list &l) { l.reverse(); }, {}},
    {"sort that moves the last node",
     "c a b",
     [](zu::list &l) {
         l.sort([](const zu_list &a, const zu_list &b) { return zu::view(a) < zu::view(b); });
     },
     {"a", "b", "c"}},
    {"append of an empty list", "a", [](zu::list &l) { EXPECT_TRUE(l.append(zu::list())); }, {"a"}},
    {"append to an empty list",
     "",
     [](zu::list &l) { EXPECT_TRUE(l.append(list_of("x y", false))); },
     {"x", "y"}},
    {"append of a list that knows its last node",
     "a",
     [](zu::list &l) { EXPECT_TRUE(l.append(list_of("x y", false))); },
     {"a", "x", "y"}},
    {"append of an adopted list",
     "a",
     [](zu::list &l) { EXPECT_TRUE(l.append(list_of("x y", true))); },
     {"a", "x", "y"}},
    {"append of itself, refused",
     "a b",
     [](zu::list &l) { EXPECT_FALSE(l.append(std::move(l))); },
     {"a", "b"}},
    {"append of a list with another callback, refused",
     "a",
     [](zu::list &l) {
         EXPECT_FALSE(l.append(zu::list(zu_strsplit_lst("x", ' '), zu_test::free_data)));
     },
     {"a"}},
    {"clear", "a b", [](zu::list &l) { l.clear(); }, {}},
    {"release", "a b", [](zu::list &l) { const zu::list taken(l.release()); }, {}},
    {"moved from", "a b", [](zu::list &l) { const zu::list taken = std::move(l); }, {}},
    {"moved to from a list that knows its last node",
     "a",
     [](zu::list &l) { l = list_of("x y", false); },
     {"x", "y"}},
    {"moved to from an adopted list",
     "a",
     [](zu::list &l) { l = list_of("x y", true); },
     {"x", "y"}},
    {"moved away and back",
     "a b",
     [](zu::list &l) {
         zu::list away = std::move(l);
         l = std::move(away);
     },
     {"a", "b"}},
    {"relinked after the chain was cut by hand",
     "a b c",
     [](zu::list &l) {
         zu_list *cut = std::exchange(l.get()->next, nullptr);
         zu_lstdel(&cut, zu_test::free_data);
         l.relinked();
     },
     {"a"}},
    {"relinked after a node was linked in by hand",
     "a",
     [](zu::list &l) {
         l.get()->next = zu_lstnew("x", 2);
         l.relinked();
     },
     {"a", "x"}},
};

TEST(CppListLastNode, AppendsGoAfterTheNodeThatIsLastNow)
{
    for (const Change &c : changes) {
        for (const bool adopted : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (adopted ? ", adopted" : ", built"));
            zu::list list = list_of(c.words, adopted);
            c.change(list);
            std::vector<std::string> expected = c.after;
            EXPECT_EQ(texts_of(list), expected);
            EXPECT_TRUE(list.push_back("z"));
            expected.emplace_back("z");
            EXPECT_EQ(texts_of(list), expected);
            EXPECT_TRUE(list.append(list_of("w", false)));
            EXPECT_TRUE(list.push_back("v"));
            expected.insert(expected.end(), {"w", "v"});
            EXPECT_EQ(texts_of(list), expected);
            EXPECT_EQ(list.size(), expected.size());
        }
    }
}

TEST(CppList, PushFrontAndPopFront)
{
    released.clear();
    zu::list list(nullptr, note_release);
    EXPECT_TRUE(list.push_front(std::string("10")));
    EXPECT_TRUE(list.push_front("ab\0cd", 5));
    EXPECT_TRUE(list.push_front(nullptr));
    EXPECT_TRUE(list.push_back("end"));
    EXPECT_THAT(texts_of(list), ElementsAre("", "ab", "10", "end"));
    std::vector<std::size_t> sizes;
    for (const zu_list &node : list)
        sizes.push_back(node.size);
    EXPECT_THAT(sizes, ElementsAre(0, 5, 3, 4));

    const zu_list *second = std::next(list.begin()).operator->();
    list.pop_front();
    EXPECT_EQ(list.get(), second);
    list.pop_front();
    EXPECT_THAT(released, ElementsAre(std::string(), std::string("ab\0cd", 5)));
    EXPECT_THAT(texts_of(list), ElementsAre("10", "end"));
}

TEST(CppList, AppendMovesTheNodesThemselves)
{
    zu::list list = list_of("a b", false);
    zu::list other = list_of("x y", true);
    std::vector<const zu_list *> nodes = nodes_of(list);
    const std::vector<const zu_list *> moved = nodes_of(other);
    nodes.insert(nodes.end(), moved.begin(), moved.end());
    EXPECT_TRUE(list.append(std::move(other)));
    EXPECT_EQ(nodes_of(list), nodes);
    // What a moved-from list holds is part of its contract.
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(other.push_back("o"));
    EXPECT_THAT(texts_of(other), ElementsAre("o"));
}

TEST(CppList, AppendOfAListReleasedAnotherWay)
{
    released.clear();
    {
        zu::list noting(zu_strsplit_lst("n", ' '), note_release);
        zu::list freeing = list_of("f", false);
        const std::vector<const zu_list *> nodes = nodes_of(noting);
        EXPECT_FALSE(freeing.append(std::move(noting)));
        EXPECT_FALSE(zu::list(nullptr, note_release).append(std::move(freeing)));
        EXPECT_EQ(nodes_of(noting), nodes) << "a refused list keeps its nodes";
        EXPECT_THAT(texts_of(freeing), ElementsAre("f"));

        // Nodes released alike, and a list without nodes, are taken.
        EXPECT_TRUE(noting.append(zu::list(zu_strsplit_lst("m", ' '), note_release)));
        EXPECT_TRUE(noting.append(zu::list()));
        EXPECT_TRUE(freeing.append(zu::list(nullptr, note_release)));
        EXPECT_THAT(texts_of(noting), ElementsAre("n", "m"));
        EXPECT_THAT(released, IsEmpty());
    }
    EXPECT_THAT(released, ElementsAre(std::string("n", 2), std::string("m", 2)));
}

TEST(CppList, EraseAfterReleasesOneNode)
{
    released.clear();
    zu::list list(zu_strsplit_lst("a b c d", ' '), note_release);
    const auto b = std::next(list.begin());
    const auto d = list.erase_after(b);
    EXPECT_THAT(released, ElementsAre(std::string("c", 2)));
    ASSERT_NE(d, list.end());
    EXPECT_EQ(zu::view(*d), "d");
    EXPECT_EQ(b->next, d.operator->());
    EXPECT_THAT(texts_of(list), ElementsAre("a", "b", "d"));
}

TEST(CppList, RemoveIfAsksOncePerNodeInOrder)
{
    released.clear();
    zu::list list(zu_strsplit_lst("a1 b2 a3 c4 a5", ' '), note_release);
    std::vector<std::string> asked;
    const std::size_t removed = list.remove_if([&asked](const zu_list &node) {
        asked.emplace_back(zu::view(node));
        return zu::view(node).substr(0, 1) != "a";
    });
    EXPECT_EQ(removed, 2u);
    EXPECT_THAT(asked, ElementsAre("a1", "b2", "a3", "c4", "a5"));
    EXPECT_THAT(released, ElementsAre(std::string("b2", 3), std::string("c4", 3)));
    EXPECT_THAT(texts_of(list), ElementsAre("a1", "a3", "a5"));
}

TEST(CppList, ReverseRelinksTheNodes)
{
    zu::list list = list_of("a b c d", false);
    std::vector<const zu_list *> nodes = nodes_of(list);
    list.reverse();
    std::reverse(nodes.begin(), nodes.end());
    EXPECT_EQ(nodes_of(list), nodes);
    EXPECT_THAT(texts_of(list), ElementsAre("d", "c", "b", "a"));
}

// Long enough that a list walking to its last node at every append would
// take many minutes: n * n / 2 steps. ctest gives the suite ten seconds (see
// tests/lib/CMakeLists.txt).
constexpr int long_list = 500000;

// Counts the nodes that do not hold first, first + 1, ... in order, and
// those missing from the end.
int out_of_order(const zu::list &numbers, int first, int count)
{
    int wrong = 0;
    int expected = first;
    for (const zu_list &node : numbers) {
        int held = 0;
        if (node.size == sizeof held)
            std::memcpy(&held, node.data, sizeof held);
        wrong += node.size != sizeof held || held != expected;
        ++expected;
    }
    return wrong + std::max(0, first + count - expected);
}

TEST(CppListAtLength, PushBackOfEveryNode)
{
    zu::list numbers;
    for (int i = 0; i < long_list; ++i)
        ASSERT_TRUE(numbers.push_back(&i, sizeof i));
    EXPECT_EQ(out_of_order(numbers, 0, long_list), 0);
}

TEST(CppListAtLength, AppendsAfterPopsAtTheFront)
{
    zu::list numbers;
    for (int i = 0; i < long_list; ++i) {
        zu::list one;
        ASSERT_TRUE(one.push_back(&i, sizeof i));
        ASSERT_TRUE(numbers.append(std::move(one)));
        if (i % 2 == 1)
            numbers.pop_front();
    }
    EXPECT_EQ(out_of_order(numbers, long_list / 2, long_list / 2), 0);
}

// A list taken over from zu_strsplit_lst has not been walked: appending it
// must not leave the whole list to be walked at the next append.
TEST(CppListAtLength, AppendOfAdoptedLists)
{
    const int lines = long_list / 5;
    zu::list fields;
    for (int line = 0; line < lines; ++line) {
        const std::string text = std::to_string(3 * line) + "," + std::to_string(3 * line + 1) +
                                 "," + std::to_string(3 * line + 2);
        ASSERT_TRUE(fields.append(zu::strsplit_lst(text, ',')));
    }
    int wrong = 0;
    int expected = 0;
    for (const zu_list &field : fields)
        wrong += zu::view(field) != std::to_string(expected++);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(expected, 3 * lines);
}

TEST(CppList, ViewReadsADataBlockAsABoundedText)
{
    zu_test::GuardedPage page;
    // A node on the stack that never enters a list, so nothing tries to free it or its data.
    zu_list node{nullptr, 0, nullptr};
    EXPECT_THAT(zu::view(node), IsEmpty());
    // Three bytes without a NUL: the view has to end by size alone.
    node.data = page.before_guard("abc", 3);
    node.size = 3;
    EXPECT_EQ(zu::view(node), "abc");
    node.size = 2;
    EXPECT_EQ(zu::view(node), "ab");
    // The view ends at the size or at the first NUL, whichever comes first: here the NUL at index
    // 2 comes before the size of 5.
    node.data = page.before_guard("ab\0cd", 5);
    node.size = 5;
    EXPECT_EQ(zu::view(node), "ab");
}

TEST(CppListSort, AscendingAndStableWithACapture)
{
    zu::list words = zu::strsplit_lst("b1 a2 c3 b4 a5 c6 a7", ' ');
    // A letter's place in this string is its rank: c is 0, a is 1, b is 2. The digits follow the
    // input order, so rising digits within each letter, as in a2, a5, a7, show that equal words
    // keep their order.
    const std::string order = "cab";
    std::size_t calls = 0;
    words.sort([&order, &calls](const zu_list &a, const zu_list &b) {
        ++calls;
        return order.find(zu::view(a).substr(0, 1)) < order.find(zu::view(b).substr(0, 1));
    });
    EXPECT_THAT(texts_of(words), ElementsAre("c3", "c6", "a2", "a5", "a7", "b1", "b4"));
    EXPECT_GT(calls, 0u);
}

// Long enough that the sort takes its array from the heap, with many ties.
TEST(CppListSort, SortsALongListStably)
{
    std::string line;
    std::vector<std::string> expected;
    for (int i = 0; i < 1500; ++i) {
        // Appended, not added: g++ 12 for i686 warns of overlap on a + of two
        // temporaries that cannot overlap.
        std::string word(1, static_cast<char>('a' + (i * 5) % 7));
        word += std::to_string(i);
        line += word + " ";
        expected.push_back(word);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string &a, const std::string &b) { return a[0] < b[0]; });
    zu::list words = zu::strsplit_lst(line.c_str(), ' ');
    words.sort([](const zu_list &a, const zu_list &b) {
        return zu::view(a).substr(0, 1) < zu::view(b).substr(0, 1);
    });
    EXPECT_EQ(texts_of(words), expected);
}

// The sizes count the closing NUL of every word alike, so comparing them orders by length.
bool longer(const zu_list &a, const zu_list &b)
{
    return a.size > b.size;
}

TEST(CppListSort, TakesAnyCallable)
{
    zu::list words = zu::strsplit_lst("bb a dddd ccc", ' ');
    words.sort(longer);
    EXPECT_THAT(texts_of(words), ElementsAre("dddd", "ccc", "bb", "a"));
    bool (*const shorter)(const zu_list &, const zu_list &) =
        [](const zu_list &a, const zu_list &b) { return a.size < b.size; };
    words.sort(shorter);
    EXPECT_THAT(texts_of(words), ElementsAre("a", "bb", "ccc", "dddd"));
    // A truth value of any type, from a lambda that keeps state.
    int asked = 0;
    // The count is captured by value, so it changes a member of the lambda itself; mutable is what
    // allows that. This comparison must be accepted although it cannot be called through a const
    // reference.
    words.sort([asked](const zu_list &a, const zu_list &b) mutable -> unsigned char {
        ++asked;
        return zu::view(b) < zu::view(a);
    });
    EXPECT_THAT(texts_of(words), ElementsAre("dddd", "ccc", "bb", "a"));
}

// Orders words by their largest letter, which it finds by sorting the
// word's letters with a comparison of its own type: the nested sort must
// neither take over nor lose the outer sort's comparison.
struct ByLargestLetter {
    bool letters; // orders single letters, largest first
    // A pointer, so that the const call operator can count and the nested comparisons add to the
    // same number.
    std::size_t *nested_sorts;

    bool operator()(const zu_list &a, const zu_list &b) const
    {
        // Ends the nesting: the inner sort runs with letters set and compares directly, so sorts
        // go two deep and no further.
        if (letters)
            return zu::view(b) < zu::view(a);
        return largest(zu::view(a)) < largest(zu::view(b));
    }
    char largest(std::string_view word) const
    {
        zu::list each;
        // Each node holds a single byte without a NUL, which works because a view is bounded by
        // the node's size.
        for (char letter : word)
            each.push_back(&letter, 1);
        each.sort(ByLargestLetter{true, nested_sorts});
        ++*nested_sorts;
        // A word without letters has no first node to read; the NUL it gives is smaller than any
        // letter of the words sorted here.
        if (each.empty())
            return '\0';
        return zu::view(*each.begin())[0];
    }
};

TEST(CppListSort, SortsInsideAComparison)
{
    zu::list words = zu::strsplit_lst("box cat ape dog eel", ' ');
    std::size_t nested_sorts = 0;
    words.sort(ByLargestLetter{false, &nested_sorts});
    // The largest letters are l, o, p, t and x for eel, dog, ape, cat and box, so the expected
    // order differs from both the input and the alphabet.
    EXPECT_THAT(texts_of(words), ElementsAre("eel", "dog", "ape", "cat", "box"));
    EXPECT_GT(nested_sorts, 0u);
}

// Both threads sort with comparisons of one type, one ascending and one
// descending, started together: a comparison shared between threads would
// mix the two orders up.
TEST(CppListSort, SortsOnTwoThreadsAtOnce)
{
    const std::string letters = "q w e r t y u i o p a s d f g h j k l z x c v b n m";
    std::atomic<int> ready{0};
    // One lambda expression serves both threads, so the comparison inside it has the same type in
    // each and only the captured flag differs. The captures by reference are sound because both
    // threads are joined before the locals end.
    const auto sort_many = [&](bool descending, int *wrong) {
        // Each thread reports in and then waits until both have, so that neither finishes its
        // rounds before the other has started.
        ready.fetch_add(1);
        while (ready.load() < 2)
            std::this_thread::yield();
        for (int round = 0; round < 300; ++round) {
            zu::list list = zu::strsplit_lst(letters, ' ');
            list.sort([descending](const zu_list &a, const zu_list &b) {
                return descending ? zu::view(b) < zu::view(a) : zu::view(a) < zu::view(b);
            });
            std::string order;
            for (const zu_list &node : list)
                order += zu::view(node);
            *wrong +=
                order != (descending ? "zyxwvutsrqponmlkjihgfedcba" : "abcdefghijklmnopqrstuvwxyz");
        }
    };
    // One counter per thread, so the plain ints are not written by two threads; they are read only
    // after the joins.
    int wrong_ascending = 0;
    int wrong_descending = 0;
    std::thread ascending(sort_many, false, &wrong_ascending);
    std::thread descending(sort_many, true, &wrong_descending);
    ascending.join();
    descending.join();
    EXPECT_EQ(wrong_ascending, 0);
    EXPECT_EQ(wrong_descending, 0);
}

} // namespace
