// SPDX-License-Identifier: MIT
// Singly linked lists: making, releasing, walking, appending, counting,
// building from a split text, and sorting.
#include "fixtures.h"
#include "zu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using zu_test::release_list;
using zu_test::texts_of;

namespace
{

// Callbacks take no context: what they saw goes here.
std::vector<std::string> seen;
// Runs parallel to seen when note_release is the callback; note_visit adds a text but no size.
std::vector<std::size_t> seen_sizes;

// Takes over the data as a release callback must. The text is copied into seen before the free,
// and null data gets a marker because a string cannot be built from a null pointer.
void note_release(void *data, std::size_t size)
{
    seen.emplace_back(data == nullptr ? "(absent)" : static_cast<const char *>(data));
    seen_sizes.push_back(size);
    std::free(data);
}

void note_visit(zu_list *node)
{
    seen.emplace_back(static_cast<const char *>(node->data));
}

// Frees the node itself, so a walk that read node->next after this call would read freed memory.
void release_visited(zu_list *node)
{
    note_visit(node);
    std::free(node->data);
    std::free(node);
}

// Cuts the link during the visit. A walk that looked up the successor only afterwards would find
// null and stop after the first node.
void unlink_visited(zu_list *node)
{
    note_visit(node);
    node->next = nullptr;
}

class ListTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The logs are globals and outlive a test, so entries from an earlier one would otherwise
        // show up in the next one's expectations.
        seen.clear();
        seen_sizes.clear();
    }

    // Heap nodes, each holding one of the texts with its terminator.
    static zu_list *heap_list(const std::vector<std::string> &texts)
    {
        // Starting from null lets the first append set the head, and an empty vector gives a null
        // list. Appending keeps the order of the texts; "123" is stored with size 4. The caller
        // has to release the result.
        zu_list *head = nullptr;
        for (const std::string &text : texts)
            zu_lstaddq(&head, zu_lstnew(text.c_str(), text.size() + 1));
        return head;
    }
};

TEST_F(ListTest, LstnewKeepsItsOwnCopyOfTheBytes)
{
    char bytes[] = "123";
    zu_list *node = zu_lstnew(bytes, 4);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->data, nullptr);
    EXPECT_NE(node->data, static_cast<void *>(bytes));
    EXPECT_EQ(node->size, 4u);
    EXPECT_EQ(node->next, nullptr);
    EXPECT_EQ(std::memcmp(node->data, "123", 4), 0);

    // Writing to one side and reading the other, in both directions, shows that the two buffers
    // are separate: the source becomes "x23" and stays so after the node's second byte changes.
    bytes[0] = 'x';
    EXPECT_EQ(std::memcmp(node->data, "123", 4), 0);
    static_cast<char *>(node->data)[1] = 'y';
    EXPECT_STREQ(bytes, "x23");
    release_list(node);
}

TEST_F(ListTest, LstnewOfAbsentBytesHasNoData)
{
    // A count of 5 with no bytes to copy must still give size 0, so the size cannot simply repeat
    // the argument.
    for (std::size_t count : {std::size_t{0}, std::size_t{5}}) {
        zu_list *node = zu_lstnew(nullptr, count);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->data, nullptr);
        EXPECT_EQ(node->size, 0u);
        EXPECT_EQ(node->next, nullptr);
        release_list(node);
    }
}

TEST_F(ListTest, LstnewOfZeroBytesHasSizeZero)
{
    zu_list *node = zu_lstnew("abc", 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->size, 0u);
    EXPECT_EQ(node->next, nullptr);
    release_list(node); // frees data, whatever it is
}

TEST_F(ListTest, LstdeloneHandsDataToTheCallbackAndClearsThePointer)
{
    zu_list *head = heap_list({"123", "456"});
    // Fetched before the release, since head->next cannot be read once the first node is gone.
    zu_list *second = head->next;
    // The routine clears the pointer it is given, here this copy. head itself keeps the old
    // address and must not be used after the call.
    zu_list *first = head;
    zu_lstdelone(&first, note_release);
    EXPECT_EQ(first, nullptr);
    EXPECT_THAT(seen, ElementsAre("123"));
    EXPECT_THAT(seen_sizes, ElementsAre(4u));
    // The neighbour is not the routine's business.
    EXPECT_THAT(texts_of(second), ElementsAre("456"));
    release_list(second);
}

TEST_F(ListTest, LstdeloneWithAbsentArgumentDoesNothing)
{
    zu_list *node = heap_list({"123"});
    zu_list *kept = node;
    zu_lstdelone(&node, nullptr);
    EXPECT_EQ(node, kept);
    EXPECT_THAT(texts_of(node), ElementsAre("123"));
    // The other argument is absent this time. A callback that can log is passed, so an unwanted
    // call would leave an entry in seen.
    zu_lstdelone(nullptr, note_release);
    EXPECT_THAT(seen, IsEmpty());
    release_list(node);
}

TEST_F(ListTest, LstdelReleasesEveryNodeHeadFirst)
{
    zu_list *head = heap_list({"123", "456", "789"});
    zu_lstdel(&head, note_release);
    EXPECT_EQ(head, nullptr);
    EXPECT_THAT(seen, ElementsAre("123", "456", "789"));
    // Three characters and the terminator make 4, the size heap_list stored for each text.
    EXPECT_THAT(seen_sizes, ElementsAre(4u, 4u, 4u));
}

TEST_F(ListTest, LstdelOfEmptyListCallsNothing)
{
    zu_list *head = nullptr;
    zu_lstdel(&head, note_release);
    EXPECT_EQ(head, nullptr);
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(ListTest, LstdelWithAbsentArgumentDoesNothing)
{
    zu_list *head = heap_list({"123", "456", "789"});
    // Comparing against the saved address shows that the head was not cleared, and the texts read
    // next show that the nodes are still intact.
    zu_list *kept = head;
    zu_lstdel(&head, nullptr);
    EXPECT_EQ(head, kept);
    EXPECT_THAT(texts_of(head), ElementsAre("123", "456", "789"));
    zu_lstdel(nullptr, note_release);
    EXPECT_THAT(seen, IsEmpty());
    release_list(head);
}

TEST_F(ListTest, LstiterVisitsEveryNodeInOrder)
{
    zu_list *head = heap_list({"123", "456", "789"});
    zu_lstiter(head, note_visit);
    EXPECT_THAT(seen, ElementsAre("123", "456", "789"));
    release_list(head);
}

// The walk goes on with the successor the node had before its visit.
TEST_F(ListTest, LstiterSurvivesACallbackThatReleasesTheNode)
{
    zu_list *head = heap_list({"123", "456", "789"});
    // The callback has freed the nodes by the time this returns, so head dangles and the test ends
    // without release_list.
    zu_lstiter(head, release_visited);
    EXPECT_THAT(seen, ElementsAre("123", "456", "789"));
}

TEST_F(ListTest, LstiterSurvivesACallbackThatUnlinksTheNode)
{
    zu_list *head = heap_list({"123", "456", "789"});
    // The callback cuts the links, after which the later nodes can no longer be reached from head.
    // Saving them here allows three separate releases below, each of a list of one node.
    zu_list *second = head->next;
    zu_list *third = second->next;
    zu_lstiter(head, unlink_visited);
    EXPECT_THAT(seen, ElementsAre("123", "456", "789"));
    release_list(head);
    release_list(second);
    release_list(third);
}

TEST_F(ListTest, LstiterWithAbsentArgumentDoesNothing)
{
    zu_lstiter(nullptr, note_visit);
    zu_list *head = heap_list({"123"});
    zu_lstiter(head, nullptr);
    EXPECT_THAT(seen, IsEmpty());
    release_list(head);
}

// Nodes on the stack for the routines that neither allocate nor release.
struct ThreeNodes {
    // The links point into this same object, so a copy would still lead to the original's nodes.
    // Tests therefore build their own instance and pass addresses within it.
    zu_list nodes[3] = {
        {nullptr, 0, &nodes[1]},
        {nullptr, 0, &nodes[2]},
        {nullptr, 0, nullptr},
    };
};

TEST(LstLast, FollowsNextToTheEnd)
{
    ThreeNodes three;
    EXPECT_EQ(zu_lst_last(three.nodes), &three.nodes[2]);
    // Starting in the middle and at the end covers a list of two and a list of one without further
    // setup.
    EXPECT_EQ(zu_lst_last(&three.nodes[1]), &three.nodes[2]);
    EXPECT_EQ(zu_lst_last(&three.nodes[2]), &three.nodes[2]);
}

TEST(Lstlen, CountsTheNodes)
{
    ThreeNodes three;
    EXPECT_EQ(zu_lstlen(nullptr), 0u);
    EXPECT_EQ(zu_lstlen(&three.nodes[2]), 1u);
    EXPECT_EQ(zu_lstlen(three.nodes), 3u);
}

TEST(Lstaddq, NodeBecomesTheHeadOfAnEmptyList)
{
    zu_list node = {nullptr, 0, nullptr};
    zu_list *head = nullptr;
    zu_lstaddq(&head, &node);
    EXPECT_EQ(head, &node);
    EXPECT_EQ(node.next, nullptr);
}

TEST(Lstaddq, AppendsAfterTheLastNode)
{
    ThreeNodes three;
    zu_list extra = {nullptr, 0, nullptr};
    zu_list *head = three.nodes;
    zu_lstaddq(&head, &extra);
    // The head must not move when the list already has nodes; only the old last node gains a
    // successor.
    EXPECT_EQ(head, three.nodes);
    EXPECT_EQ(three.nodes[2].next, &extra);
    EXPECT_EQ(zu_lstlen(head), 4u);
}

TEST(Lstaddq, NodeBringsItsSuccessorsAlong)
{
    zu_list single = {nullptr, 0, nullptr};
    ThreeNodes three;
    zu_list *head = &single;
    zu_lstaddq(&head, three.nodes);
    EXPECT_EQ(head, &single);
    EXPECT_EQ(single.next, three.nodes);
    // One node plus the three that came linked behind the added one. An append that reset the
    // added node's next would give 2.
    EXPECT_EQ(zu_lstlen(head), 4u);
    EXPECT_EQ(zu_lst_last(head), &three.nodes[2]);
}

TEST(Lstaddq, AbsentNodeLeavesTheListUnchanged)
{
    ThreeNodes three;
    zu_list *head = three.nodes;
    zu_lstaddq(&head, nullptr);
    EXPECT_EQ(head, three.nodes);
    EXPECT_EQ(zu_lstlen(head), 3u);

    // Both the list and the node are absent here, so the head has to stay null rather than be set
    // to anything.
    zu_list *empty = nullptr;
    zu_lstaddq(&empty, nullptr);
    EXPECT_EQ(empty, nullptr);
}

// One input and the pieces expected from it, written without terminators. A null text is allowed
// and stands for an absent argument.
struct SplitListCase {
    const char *text;
    char separator;
    std::vector<std::string> texts;
};

// Found by GoogleTest through the parameter's type when it describes a case. The null check keeps
// the absent text from reaching a std::string, and the separator is shown as a number, so '+'
// appears as 43.
void PrintTo(const SplitListCase &c, std::ostream *out)
{
    *out << (c.text == nullptr ? "(absent)" : zu_test::escaped(c.text)) << " at "
         << static_cast<int>(c.separator);
}

class StrsplitLst : public testing::TestWithParam<SplitListCase>
{
};

TEST_P(StrsplitLst, MakesOneNodePerPieceWithItsTerminator)
{
    const SplitListCase &c = GetParam();
    zu_list *list = zu_strsplit_lst(c.text, c.separator);
    // Has to be an ASSERT: the loop below indexes texts by node, and a longer list would run past
    // its end. Cases without pieces expect a length of 0, which a null list satisfies.
    ASSERT_EQ(zu_lstlen(list), c.texts.size());
    std::size_t i = 0;
    for (const zu_list *node = list; node != nullptr; node = node->next, ++i) {
        SCOPED_TRACE(c.texts[i]);
        EXPECT_EQ(node->size, c.texts[i].size() + 1);
        // Compares by length rather than as a C string, so the terminator is checked too: "bc"
        // must be the three bytes 'b', 'c' and 0.
        EXPECT_EQ(zu_test::bytes_of(node->data, node->size), c.texts[i] + std::string(1, '\0'));
        if (c.text != nullptr) {
            // A piece must be a copy, not a pointer into the source. The range includes the
            // source's own terminator, and a null source has no range to test.
            const char *data = static_cast<const char *>(node->data);
            EXPECT_FALSE(data >= c.text && data <= c.text + std::strlen(c.text));
        }
    }
    release_list(list);
}

// Separators at the ends or in a row yield no empty pieces, so "+a++bc+" gives just "a" and "bc".
// A separator that does not occur leaves the text whole, and texts with nothing between separators
// give an empty list.
INSTANTIATE_TEST_SUITE_P(Texts, StrsplitLst,
                         testing::Values(SplitListCase{"123+456+789", '+', {"123", "456", "789"}},
                                         SplitListCase{"123+456+789+", '+', {"123", "456", "789"}},
                                         SplitListCase{"123+456+789+", 'a', {"123+456+789+"}},
                                         SplitListCase{"+a++bc+", '+', {"a", "bc"}},
                                         SplitListCase{"++", '+', {}}, SplitListCase{"", '+', {}},
                                         SplitListCase{nullptr, '+', {}}));

// Sorting: nodes whose data is one key each (a byte of a string, or an
// int), so the sorted order can be read as node positions in the input.
template <class Keys> class BasicKeyedList
{
  public:
    explicit BasicKeyedList(Keys keys) : keys_(std::move(keys)), nodes_(keys_.size())
    {
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            nodes_[i] = {&keys_[i], sizeof keys_[i],
                         i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr};
    }
    BasicKeyedList(const BasicKeyedList &) = delete;
    BasicKeyedList &operator=(const BasicKeyedList &) = delete;

    zu_list *head()
    {
        // data() of an empty vector need not be null, while an empty list has to be.
        return nodes_.empty() ? nullptr : nodes_.data();
    }
    // The index is a position in the input, whatever the links say after sorting, and must be
    // below the number of keys.
    zu_list *node(std::size_t i)
    {
        return &nodes_[i];
    }

    std::size_t position(const zu_list *node) const
    {
        return static_cast<std::size_t>(node - nodes_.data());
    }
    // Input positions of the nodes in list order; stops past the node count
    // so that a cycle shows as a list too long.
    std::vector<std::size_t> positions(const zu_list *list) const
    {
        std::vector<std::size_t> order;
        for (; list != nullptr && order.size() <= nodes_.size(); list = list->next)
            order.push_back(position(list));
        return order;
    }
    std::string keys_at(const std::vector<std::size_t> &order) const
    {
        std::string keys;
        for (std::size_t i : order)
            keys += keys_[i];
        return keys;
    }
    // The order a stable sort by key gives.
    std::vector<std::size_t> stable_order() const
    {
        std::vector<std::size_t> order(keys_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys_[a] < keys_[b]; });
        return order;
    }

  private:
    Keys keys_;
    std::vector<zu_list> nodes_;
};
using KeyedList = BasicKeyedList<std::string>;
using IntKeyedList = BasicKeyedList<std::vector<int>>;

// Counts calls to the two comparison callbacks below; a global because they receive nothing but
// the nodes.
std::size_t comparisons = 0;

char key_of(const zu_list *node)
{
    return *static_cast<const char *>(node->data);
}

// True only when the placed node strictly precedes the sorted one.
unsigned char placed_key_is_smaller(zu_list *sorted, zu_list *placed)
{
    ++comparisons;
    // A tie answers 0, giving no reason to put the placed node ahead of its equal. The tests that
    // expect input order among equal keys depend on this.
    return key_of(placed) < key_of(sorted) ? 1 : 0;
}

// Ignores the nodes altogether, so a sort using it never gets a reason to reorder.
unsigned char never_before(zu_list *, zu_list *)
{
    ++comparisons;
    return 0;
}

class Mergesort : public testing::Test
{
  protected:
    void SetUp() override
    {
        comparisons = 0;
    }
};

TEST_F(Mergesort, EmptyAndSingleListsNeedNoComparison)
{
    EXPECT_EQ(zu_mergesort(nullptr, placed_key_is_smaller), nullptr);
    KeyedList one("5");
    EXPECT_EQ(zu_mergesort(one.head(), placed_key_is_smaller), one.node(0));
    EXPECT_EQ(one.node(0)->next, nullptr);
    // Covers both calls above, as the counter is reset only between tests.
    EXPECT_EQ(comparisons, 0u);
}

TEST_F(Mergesort, TwoNodes)
{
    struct Case {
        const char *keys;
        // Input positions in the expected list order. For "21" the node at position 1 holds the
        // smaller key and comes first, hence {1, 0}; the tie "11" has to stay {0, 1}.
        std::vector<std::size_t> order;
    };
    const Case cases[] = {{"21", {1, 0}}, {"12", {0, 1}}, {"11", {0, 1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        KeyedList list(c.keys);
        EXPECT_EQ(list.positions(zu_mergesort(list.head(), placed_key_is_smaller)), c.order);
    }
}

TEST_F(Mergesort, SortsDigits)
{
    struct Case {
        const char *keys;
        const char *sorted;
    };
    // Shuffled, repeated, reversed and already sorted keys. Only the key sequence is compared
    // here, so a swap among equal digits would go unnoticed; the next test looks at that.
    const Case cases[] = {
        {"257983146", "123456789"},
        {"254794834146", "123444456789"},
        {"987654321", "123456789"},
        {"123456789", "123456789"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        KeyedList list(c.keys);
        EXPECT_EQ(list.keys_at(list.positions(zu_mergesort(list.head(), placed_key_is_smaller))),
                  c.sorted);
    }
}

TEST_F(Mergesort, EqualNodesKeepTheirInputOrder)
{
    KeyedList list("254794834146");
    const std::vector<std::size_t> order =
        list.positions(zu_mergesort(list.head(), placed_key_is_smaller));
    // Collects the positions of the '4' nodes in sorted order. Ascending positions mean that none
    // of them overtook another.
    std::vector<std::size_t> fours;
    for (std::size_t i : order)
        if (key_of(list.node(i)) == '4')
            fours.push_back(i);
    // The third, sixth, ninth and eleventh piece.
    EXPECT_THAT(fours, ElementsAre(2u, 5u, 8u, 10u));
}

// Against a stable sort, over lengths that divide unevenly and key patterns
// with many ties.
TEST_F(Mergesort, AgreesWithAStableSort)
{
    for (std::size_t length = 0; length <= 40; ++length)
        for (std::size_t spread : {1u, 2u, 3u, 7u, 26u}) {
            std::string keys;
            // A spread of 1 makes all keys 'a'. Length 3 with spread 2 gives the remainders 1, 0,
            // 1, so "bab". The step of 11 shares no factor with the spreads, so the keys run
            // through all their letters once the text is long enough, and even 26 letters repeat
            // within 40 keys.
            for (std::size_t i = 0; i < length; ++i)
                keys += static_cast<char>('a' + (i * 11 + length) % spread);
            SCOPED_TRACE(keys);
            KeyedList list(keys);
            // The sort is judged by node positions, so a wrong order among equal keys fails as
            // well. Length 0 passes a null head and expects no positions.
            EXPECT_EQ(list.positions(zu_mergesort(list.head(), placed_key_is_smaller)),
                      list.stable_order());
        }
}

TEST_F(Mergesort, ComparisonThatNeverAnswersTrueKeepsTheInputOrder)
{
    for (std::size_t length = 0; length <= 20; ++length) {
        SCOPED_TRACE(length);
        KeyedList list(std::string(length, 'x'));
        // The expected order is simply 0, 1, 2 and so on. The keys are all 'x' but play no part,
        // since never_before does not read them.
        std::vector<std::size_t> input(length);
        std::iota(input.begin(), input.end(), std::size_t{0});
        EXPECT_EQ(list.positions(zu_mergesort(list.head(), never_before)), input);
    }
}

// The sort at lengths around each of its bounds: the pieces it sorts by
// insertion (8 nodes), the nodes its stack holds (256) and each time its
// array on the heap grows, how far its merges look ahead (32), and merges
// split at their middle; and a long list.
const std::size_t sort_lengths[] = {3,   7,   8,   9,   15,   16,   17,   31,   32,   33,   48,
                                    63,  64,  65,  96,  127,  128,  129,  255,  256,  257,  300,
                                    511, 512, 513, 777, 1023, 1024, 1025, 2049, 4096, 10007};

int int_key_of(const zu_list *node)
{
    return *static_cast<const int *>(node->data);
}

unsigned char placed_int_is_smaller(zu_list *sorted, zu_list *placed)
{
    return int_key_of(placed) < int_key_of(sorted) ? 1 : 0;
}

// Inputs of every shape the sort treats on its own: ascending and
// descending runs (strictly or with ties, which must not be reversed),
// runs that meet in order or wholly the wrong way round, and many ties.
struct KeyShape {
    const char *name;
    int (*key)(std::size_t i, std::size_t n);
};

const KeyShape key_shapes[] = {
    {"random", [](std::size_t i, std::size_t) { return static_cast<int>((i * 7919 + 13) % 1009); }},
    {"three keys",
     [](std::size_t i, std::size_t) { return static_cast<int>((i * 31 + i / 5) % 3); }},
    {"all equal", [](std::size_t, std::size_t) { return 4; }},
    {"ascending", [](std::size_t i, std::size_t) { return static_cast<int>(i); }},
    {"descending", [](std::size_t i, std::size_t n) { return static_cast<int>(n - i); }},
    {"descending with ties",
     [](std::size_t i, std::size_t n) { return static_cast<int>((n - i) / 3); }},
    {"organ pipe",
     [](std::size_t i, std::size_t n) { return static_cast<int>(i < n / 2 ? i : n - i); }},
    {"sawtooth", [](std::size_t i, std::size_t) { return static_cast<int>(i % 10); }},
    {"falling teeth", [](std::size_t i, std::size_t) { return static_cast<int>(9 - i % 10); }},
    {"blocks reversed",
     [](std::size_t i, std::size_t n) { return static_cast<int>((n - i) / 40 * 40 + i % 40); }},
    {"ascending, some swapped",
     [](std::size_t i, std::size_t) { return static_cast<int>(i % 97 == 5 ? i + 50 : i); }},
};

std::vector<int> shaped_keys(const KeyShape &shape, std::size_t n)
{
    std::vector<int> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = shape.key(i, n);
    return keys;
}

TEST_F(Mergesort, AgreesWithAStableSortAroundItsBounds)
{
    for (const KeyShape &shape : key_shapes)
        for (std::size_t length : sort_lengths) {
            SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(length) + " nodes");
            IntKeyedList list(shaped_keys(shape, length));
            EXPECT_EQ(list.positions(zu_mergesort(list.head(), placed_int_is_smaller)),
                      list.stable_order());
        }
}

// Every answer the sort was given, to hold it to its argument order.
struct Asked {
    const zu_list *sorted;
    const zu_list *placed;
    bool placed_first;
};
std::vector<Asked> asked;

unsigned char noting_placed_int_is_smaller(zu_list *sorted, zu_list *placed)
{
    const bool placed_first = placed_int_is_smaller(sorted, placed) != 0;
    asked.push_back({sorted, placed, placed_first});
    return placed_first ? 1 : 0;
}

// cmp(sorted, placed): a 0 lets sorted stay before placed, a nonzero puts
// placed first; the sorted list must agree with every answer it was given.
TEST_F(Mergesort, AsksWithTheNodeThatStaysEarlierFirst)
{
    for (const KeyShape &shape : key_shapes)
        for (std::size_t length : sort_lengths) {
            SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(length) + " nodes");
            IntKeyedList list(shaped_keys(shape, length));
            asked.clear();
            const std::vector<std::size_t> order =
                list.positions(zu_mergesort(list.head(), noting_placed_int_is_smaller));
            ASSERT_EQ(order.size(), length);
            std::vector<std::size_t> place(length);
            for (std::size_t at = 0; at < length; ++at)
                place[order[at]] = at;
            std::size_t disagreements = 0;
            for (const Asked &a : asked) {
                const std::size_t sorted_at = place[list.position(a.sorted)];
                const std::size_t placed_at = place[list.position(a.placed)];
                disagreements += (placed_at < sorted_at) != a.placed_first;
            }
            EXPECT_EQ(disagreements, 0u) << "of " << asked.size() << " answers";
        }
}

// Comparisons that are no ordering at all.
std::uint32_t coin_state = 1;

unsigned char always_before(zu_list *, zu_list *)
{
    return 1;
}

unsigned char coin(zu_list *, zu_list *)
{
    coin_state = coin_state * 1103515245u + 12345u;
    return static_cast<unsigned char>((coin_state >> 16) & 1u);
}

unsigned char by_address_bits(zu_list *sorted, zu_list *placed)
{
    return ((reinterpret_cast<std::uintptr_t>(sorted) ^ reinterpret_cast<std::uintptr_t>(placed)) &
            0x30u) == 0x10u;
}

unsigned char smaller_or_equal(zu_list *sorted, zu_list *placed)
{
    return int_key_of(placed) <= int_key_of(sorted) ? 1 : 0;
}

TEST_F(Mergesort, KeepsEveryNodeOnceWhateverTheComparisonAnswers)
{
    struct Odd {
        const char *name;
        zu_compare_fn cmp;
    };
    const Odd odds[] = {{"always nonzero", always_before},
                        {"never nonzero", never_before},
                        {"coin tosses", coin},
                        {"address bits", by_address_bits},
                        {"nonzero on ties too", smaller_or_equal}};
    for (const Odd &odd : odds)
        for (std::size_t length : sort_lengths) {
            SCOPED_TRACE(std::string(odd.name) + ", " + std::to_string(length) + " nodes");
            IntKeyedList list(shaped_keys(key_shapes[1], length));
            std::vector<std::size_t> order = list.positions(zu_mergesort(list.head(), odd.cmp));
            ASSERT_EQ(order.size(), length) << "a node lost, or a cycle";
            if (odd.cmp == never_before) {
                std::vector<std::size_t> input(length);
                std::iota(input.begin(), input.end(), std::size_t{0});
                EXPECT_EQ(order, input);
            }
            std::sort(order.begin(), order.end());
            for (std::size_t i = 0; i < length; ++i)
                ASSERT_EQ(order[i], i) << "a node twice";
        }
}

} // namespace
