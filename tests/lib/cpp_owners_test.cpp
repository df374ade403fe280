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

std::vector<std::string> texts_of(const zu::list &list)
{
    std::vector<std::string> texts;
    for (const zu_list &node : list)
        texts.emplace_back(zu::view(node));
    return texts;
}

std::vector<std::string_view> views_of(const zu::pieces &parts)
{
    return {parts.begin(), parts.end()};
}

TEST(CppText, WrappersOwnWhatTheRoutinesReturn)
{
    const std::string padded = " \t ab c\n";
    const zu::text base = zu::strdup("base");
    struct Case {
        const char *name;
        zu::text result;
        const char *expected;
    };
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
        EXPECT_EQ(c.result.get(), c.result.c_str());
        EXPECT_STREQ(c.result.c_str(), c.expected);
        EXPECT_EQ(c.result.view(), c.expected);
        EXPECT_EQ(c.result.size(), std::strlen(c.expected));
    }
}

TEST(CppText, AbsentResultsAreEmptyOwners)
{
    const zu::text empty_owner;
    const zu::text absent[] = {
        zu::strdup(nullptr),       zu::strtrim(nullptr),      zu::strsub(nullptr, 0, 2),
        zu::strjoin(nullptr, "x"), zu::strjoin("x", nullptr), zu::strjoin(empty_owner, "x"),
        zu::text(nullptr),
    };
    for (const zu::text &text : absent) {
        EXPECT_FALSE(text);
        EXPECT_EQ(text.get(), nullptr);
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
    const char *block = first.get();
    zu::text second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), block);

    zu::text third = zu::strdup("third");
    third = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(third.get(), block);

    zu::text &same = third;
    third = std::move(same);
    EXPECT_STREQ(third.c_str(), "first");
}

TEST(CppText, ReleaseGivesTheBlockUp)
{
    zu::text owner = zu::strdup("kept");
    const char *block = owner.get();
    char *given = owner.release();
    EXPECT_EQ(given, block);
    EXPECT_FALSE(owner);
    EXPECT_STREQ(given, "kept");
    const zu::text adopted(given);
    EXPECT_EQ(adopted.get(), given);
}

TEST(CppPieces, ARandomAccessRangeOfThePieces)
{
    const zu::pieces parts = zu::strsplit(std::string("01a23a45a67a89a"), 'a');
    EXPECT_TRUE(parts);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_THAT(views_of(parts), ElementsAre("01", "23", "45", "67", "89"));
    EXPECT_EQ(parts[4], "89");

    zu::piece_iterator at = parts.begin() + 3;
    EXPECT_EQ(*at, "67");
    EXPECT_EQ(at[-1], "45");
    EXPECT_EQ(parts.end() - at, 2);
    EXPECT_EQ(*at--, "67");
    EXPECT_EQ(*at, "45");
    EXPECT_TRUE(parts.begin() < at && at <= parts.end() && parts.end() > at);
    EXPECT_EQ(std::lower_bound(parts.begin(), parts.end(), "45") - parts.begin(), 2);
    EXPECT_EQ(*std::make_reverse_iterator(parts.end()), "89");
}

TEST(CppPieces, NoPieceAndNoTable)
{
    for (const char *text : {"aaaa", "", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(text == nullptr ? "(absent)" : text);
        const zu::pieces parts = zu::strsplit(text, 'a');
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

    moved = zu::strsplit("c", ' ');
    EXPECT_THAT(views_of(moved), ElementsAre("c"));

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
    EXPECT_TRUE(words.push_back("ab\0cd", 5));
    EXPECT_TRUE(words.push_back(nullptr));
    EXPECT_THAT(texts_of(words), ElementsAre("123", "456", "789", "10", "ab", ""));
    std::vector<std::size_t> sizes;
    for (zu_list &node : words)
        sizes.push_back(node.size);
    EXPECT_THAT(sizes, ElementsAre(4, 4, 4, 3, 5, 0));
    EXPECT_EQ(&*words.begin(), words.get());

    const auto five = std::find_if(words.begin(), words.end(),
                                   [](const zu_list &node) { return node.size == 5; });
    ASSERT_NE(five, words.end());
    EXPECT_EQ(zu::view(*five), "ab");
    EXPECT_EQ(std::next(five)->data, nullptr);

    const std::string printed = zu_test::pipe_output([&](int fd) { words.print("##", fd); });
    EXPECT_EQ(printed, "123##456##789##10##ab##");
}

TEST(CppList, AbsentResultsAreEmptyLists)
{
    for (const char *text : {"++", "", static_cast<const char *>(nullptr)}) {
        zu::list words = zu::strsplit_lst(text, '+');
        EXPECT_TRUE(words.empty());
        EXPECT_EQ(words.size(), 0u);
        EXPECT_EQ(words.begin(), words.end());
        words.sort([](const zu_list &, const zu_list &) { return true; });
        EXPECT_EQ(zu_test::pipe_output([&](int fd) { words.print(",", fd); }), "");
    }
}

// Release callbacks take no context: what they saw goes here.
std::vector<std::string> released;

void note_release(void *data, std::size_t size)
{
    released.emplace_back(static_cast<const char *>(data), size);
    std::free(data);
}

TEST(CppList, ReleasesThroughItsCallback)
{
    released.clear();
    {
        zu::list words(zu_strsplit_lst("a bc", ' '), note_release);
        const zu::list moved = std::move(words);
        EXPECT_TRUE(words.empty());
        EXPECT_THAT(released, IsEmpty());
    }
    EXPECT_THAT(released, ElementsAre(std::string("a", 2), std::string("bc", 3)));

    released.clear();
    zu::list target(zu_strsplit_lst("old", ' '), note_release);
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
    const zu::list adopted(given);
    EXPECT_EQ(adopted.get(), given);
    EXPECT_EQ(adopted.size(), 2u);
}

TEST(CppList, ViewReadsADataBlockAsABoundedText)
{
    zu_test::GuardedPage page;
    zu_list node{nullptr, 0, nullptr};
    EXPECT_THAT(zu::view(node), IsEmpty());
    node.data = page.before_guard("abc", 3);
    node.size = 3;
    EXPECT_EQ(zu::view(node), "abc");
    node.size = 2;
    EXPECT_EQ(zu::view(node), "ab");
    node.data = page.before_guard("ab\0cd", 5);
    node.size = 5;
    EXPECT_EQ(zu::view(node), "ab");
}

TEST(CppListSort, AscendingAndStableWithACapture)
{
    zu::list words = zu::strsplit_lst("b1 a2 c3 b4 a5 c6 a7", ' ');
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
        const std::string word =
            std::string(1, static_cast<char>('a' + (i * 5) % 7)) + std::to_string(i);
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
    std::size_t *nested_sorts;

    bool operator()(const zu_list &a, const zu_list &b) const
    {
        if (letters)
            return zu::view(b) < zu::view(a);
        return largest(zu::view(a)) < largest(zu::view(b));
    }
    char largest(std::string_view word) const
    {
        zu::list each;
        for (char letter : word)
            each.push_back(&letter, 1);
        each.sort(ByLargestLetter{true, nested_sorts});
        ++*nested_sorts;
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
    const auto sort_many = [&](bool descending, int *wrong) {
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
