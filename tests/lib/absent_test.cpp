// SPDX-License-Identifier: MIT
// What the reference pages promise for absent (null) arguments, one row per
// promise: texts, blocks, lists, callbacks, separators and node data. The
// rows run over every build of the library the tests link, so each vector
// version and the byte loops keep the same promises.
#include "capture.h"
#include "fixtures.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using zu_test::bytes_of;
using zu_test::GuardedPage;
using zu_test::pipe_output;

namespace
{

// Callbacks take no context: they count their calls here.
int callback_calls = 0;

void counting_release(void *data, std::size_t)
{
    ++callback_calls;
    std::free(data);
}

void counting_visit(zu_list *)
{
    ++callback_calls;
}

unsigned char counting_compare(zu_list *, zu_list *)
{
    ++callback_calls;
    return 1;
}

// A destination with bytes after its terminator, to see that nothing was
// written: "abc", then "xyz".
struct Canary {
    char bytes[8] = {'a', 'b', 'c', '\0', 'x', 'y', 'z', '\0'};

    bool untouched() const
    {
        return bytes_of(bytes, sizeof bytes) == std::string("abc\0xyz\0", 8);
    }
};

// Three linked nodes on the stack holding "a", "b" and "c", for the routines
// that must neither release nor relink them.
struct ThreeNodes {
    zu_list nodes[3] = {
        {const_cast<char *>("a"), 2, &nodes[1]},
        {const_cast<char *>("b"), 2, &nodes[2]},
        {const_cast<char *>("c"), 2, nullptr},
    };

    // Whether head is still the first of the three, linked as they were.
    bool intact(const zu_list *head) const
    {
        return head == nodes && nodes[0].next == &nodes[1] && nodes[1].next == &nodes[2] &&
               nodes[2].next == nullptr;
    }
};

std::string list_output(const zu_list *list, const char *sep)
{
    return pipe_output([&](int fd) { zu_putlststr_fd(list, fd, sep); });
}

// A text copy with dst, src or both absent gives absent and writes nothing.
template <class Copy> void expect_text_copy_of_absent_side_is_absent(Copy copy)
{
    Canary dst;
    EXPECT_EQ(copy(dst.bytes, nullptr), nullptr) << "src absent";
    EXPECT_TRUE(dst.untouched());
    EXPECT_EQ(copy(nullptr, "abc"), nullptr) << "dst absent";
    EXPECT_EQ(copy(nullptr, nullptr), nullptr) << "both absent";
}

// A block copy with dst, src or both absent gives absent for lengths 0, 1
// and 100, and touches no byte of the present block: an address whose every
// byte faults.
template <class Copy> void expect_copy_of_absent_side_is_absent(Copy copy)
{
    GuardedPage page;
    for (const std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{100}}) {
        EXPECT_EQ(copy(page.untouchable(), nullptr, len), nullptr) << "src absent, len " << len;
        EXPECT_EQ(copy(nullptr, page.untouchable(), len), nullptr) << "dst absent, len " << len;
        EXPECT_EQ(copy(nullptr, nullptr, len), nullptr) << "both absent, len " << len;
    }
}

struct AbsentCase {
    const char *name;
    void (*check)();
};

void PrintTo(const AbsentCase &c, std::ostream *out)
{
    *out << c.name;
}

const AbsentCase cases[] = {
    // Texts: accepted, giving 0.
    {"strlen", [] { EXPECT_EQ(zu_strlen(nullptr), 0u); }},
    // Texts: accepted, giving absent, nothing written or allocated.
    {"strsub",
     [] {
         EXPECT_EQ(zu_strsub(nullptr, 0, 0), nullptr);
         EXPECT_EQ(zu_strsub(nullptr, 2, 5), nullptr);
     }},
    {"strtrim", [] { EXPECT_EQ(zu_strtrim(nullptr), nullptr); }},
    {"strdup", [] { EXPECT_EQ(zu_strdup(nullptr), nullptr); }},
    {"strcpy", [] { expect_text_copy_of_absent_side_is_absent(zu_strcpy); }},
    {"strcat", [] { expect_text_copy_of_absent_side_is_absent(zu_strcat); }},
    {"strncat",
     [] {
         for (const std::size_t n : {std::size_t{0}, std::size_t{2}, ~std::size_t{0}}) {
             SCOPED_TRACE("n " + std::to_string(n));
             expect_text_copy_of_absent_side_is_absent(
                 [n](char *dst, const char *src) { return zu_strncat(dst, src, n); });
         }
     }},
    {"strjoin",
     [] {
         EXPECT_EQ(zu_strjoin(nullptr, "abc"), nullptr);
         EXPECT_EQ(zu_strjoin("abc", nullptr), nullptr);
         EXPECT_EQ(zu_strjoin(nullptr, ""), nullptr);
         EXPECT_EQ(zu_strjoin(nullptr, nullptr), nullptr);
     }},
    // Absent also for the values that select the terminator of a present text.
    {"strchr",
     [] {
         for (const int c : {int{'a'}, 0, -1, 256})
             EXPECT_EQ(zu_strchr(nullptr, c), nullptr) << "c " << c;
     }},
    {"strrchr",
     [] {
         for (const int c : {int{'a'}, 0, -1, 256})
             EXPECT_EQ(zu_strrchr(nullptr, c), nullptr) << "c " << c;
     }},
    // Absent also where an empty needle would give the haystack.
    {"strstr",
     [] {
         EXPECT_EQ(zu_strstr(nullptr, "abc"), nullptr);
         EXPECT_EQ(zu_strstr(nullptr, ""), nullptr);
         EXPECT_EQ(zu_strstr("abc", nullptr), nullptr);
         EXPECT_EQ(zu_strstr("", nullptr), nullptr);
         EXPECT_EQ(zu_strstr(nullptr, nullptr), nullptr);
     }},
    {"strnstr",
     [] {
         for (const std::size_t len : {std::size_t{0}, std::size_t{3}, ~std::size_t{0}}) {
             EXPECT_EQ(zu_strnstr(nullptr, "abc", len), nullptr) << "len " << len;
             EXPECT_EQ(zu_strnstr(nullptr, "", len), nullptr) << "len " << len;
             EXPECT_EQ(zu_strnstr("abc", nullptr, len), nullptr) << "len " << len;
             EXPECT_EQ(zu_strnstr(nullptr, nullptr, len), nullptr) << "len " << len;
         }
     }},
    // Texts: accepted, giving a table holding only the end mark.
    {"strsplit",
     [] {
         for (const char c : {'a', '\0'}) {
             char **table = zu_strsplit(nullptr, c);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table[0], nullptr);
             std::free(table);
         }
     }},
    // Texts, preconditions that leave absent arguments room: a count or size
    // of 0 reads and writes nothing.
    {"strncpy_count_0",
     [] {
         EXPECT_EQ(zu_strncpy(nullptr, nullptr, 0), nullptr);
         EXPECT_EQ(zu_strncpy(nullptr, "abc", 0), nullptr);
         Canary dst;
         EXPECT_EQ(zu_strncpy(dst.bytes, nullptr, 0), dst.bytes);
         EXPECT_TRUE(dst.untouched());
     }},
    {"strlcat_dst_size_0",
     [] {
         EXPECT_EQ(zu_strlcat(nullptr, "abc", 0), 3u);
         EXPECT_EQ(zu_strlcat(nullptr, nullptr, 0), 0u);
     }},
    {"strncmp_count_0",
     [] {
         EXPECT_EQ(zu_strncmp(nullptr, nullptr, 0), 0);
         EXPECT_EQ(zu_strncmp(nullptr, "abc", 0), 0);
         EXPECT_EQ(zu_strncmp("abc", nullptr, 0), 0);
     }},
    // An absent source is measured as 0 bytes and acts as the empty text:
    // the result is the length of dst bounded by size, and the bytes are
    // those of appending "" (a terminator where one already stands).
    {"strlcat_src",
     [] {
         struct Row {
             std::string dst;
             std::size_t size;
             std::size_t result;
         };
         const std::string long_text(100, 'd');
         const Row rows[] = {
             {"abc", 8, 3},         {"abc", 4, 3},       {"abc", 3, 3}, {"abc", 1, 1},
             {"abc", 0, 0},         {"", 8, 0},          {"", 1, 0},    {long_text, 200, 100},
             {long_text, 101, 100}, {long_text, 64, 64},
         };
         for (const Row &row : rows) {
             std::string buffer = row.dst + std::string(1, '\0') + std::string(120, 'q');
             const std::string before = buffer;
             EXPECT_EQ(zu_strlcat(buffer.data(), nullptr, row.size), row.result)
                 << '"' << row.dst.substr(0, 8) << "\" size " << row.size;
             EXPECT_EQ(buffer, before) << '"' << row.dst.substr(0, 8) << "\" size " << row.size;
         }
     }},

    // Blocks: accepted, giving absent, nothing read or written.
    {"memcpy", [] { expect_copy_of_absent_side_is_absent(zu_memcpy); }},
    {"memccpy",
     [] {
         expect_copy_of_absent_side_is_absent([](void *dst, const void *src, std::size_t len) {
             return zu_memccpy(dst, src, 'a', len);
         });
         expect_copy_of_absent_side_is_absent([](void *dst, const void *src, std::size_t len) {
             return zu_memccpy(dst, src, 0, len);
         });
     }},
    {"memmove", [] { expect_copy_of_absent_side_is_absent(zu_memmove); }},
    {"memchr",
     [] {
         for (const std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{100}})
             for (const int c : {int{'a'}, 0})
                 EXPECT_EQ(zu_memchr(nullptr, c, len), nullptr) << "len " << len << " c " << c;
     }},
    // Blocks, preconditions that leave absent arguments room: a length of 0
    // touches nothing.
    {"memset_len_0", [] { EXPECT_EQ(zu_memset(nullptr, 'a', 0), nullptr); }},
    {"bzero_len_0", [] { zu_bzero(nullptr, 0); }},
    {"memcmp_len_0",
     [] {
         GuardedPage page;
         EXPECT_EQ(zu_memcmp(nullptr, nullptr, 0), 0);
         EXPECT_EQ(zu_memcmp(nullptr, page.untouchable(), 0), 0);
         EXPECT_EQ(zu_memcmp(page.untouchable(), nullptr, 0), 0);
     }},

    // Output: an absent text writes nothing, not even the line end.
    {"putstr_fd", [] { EXPECT_EQ(pipe_output([](int fd) { zu_putstr_fd(nullptr, fd); }), ""); }},
    {"putendl_fd", [] { EXPECT_EQ(pipe_output([](int fd) { zu_putendl_fd(nullptr, fd); }), ""); }},
    {"putstr", [] { EXPECT_EQ(zu_test::capture_stdout([] { zu_putstr(nullptr); }), ""); }},
    {"putendl", [] { EXPECT_EQ(zu_test::capture_stdout([] { zu_putendl(nullptr); }), ""); }},

    // Lists: accepted, doing nothing.
    {"lstdelone_node",
     [] {
         callback_calls = 0;
         zu_lstdelone(nullptr, counting_release);
         zu_list *absent = nullptr;
         zu_lstdelone(&absent, counting_release);
         EXPECT_EQ(absent, nullptr);
         EXPECT_EQ(callback_calls, 0);
     }},
    {"lstdelone_release",
     [] {
         ThreeNodes three;
         zu_list *node = &three.nodes[1];
         zu_lstdelone(&node, nullptr);
         EXPECT_EQ(node, &three.nodes[1]);
         EXPECT_TRUE(three.intact(three.nodes));
     }},
    {"lstdel_head",
     [] {
         callback_calls = 0;
         zu_lstdel(nullptr, counting_release);
         EXPECT_EQ(callback_calls, 0);
     }},
    {"lstdel_release",
     [] {
         ThreeNodes three;
         zu_list *head = three.nodes;
         zu_lstdel(&head, nullptr);
         EXPECT_TRUE(three.intact(head));
     }},
    {"lstdel_empty_list",
     [] {
         callback_calls = 0;
         zu_list *head = nullptr;
         zu_lstdel(&head, counting_release);
         EXPECT_EQ(head, nullptr);
         EXPECT_EQ(callback_calls, 0);
     }},
    {"lstiter_list",
     [] {
         callback_calls = 0;
         zu_lstiter(nullptr, counting_visit);
         EXPECT_EQ(callback_calls, 0);
     }},
    {"lstiter_visit",
     [] {
         ThreeNodes three;
         zu_lstiter(three.nodes, nullptr);
         EXPECT_TRUE(three.intact(three.nodes));
     }},
    {"lstaddq_head",
     [] {
         zu_list node = {nullptr, 0, nullptr};
         zu_lstaddq(nullptr, &node);
         EXPECT_EQ(node.next, nullptr);
     }},
    {"lstaddq_node",
     [] {
         ThreeNodes three;
         zu_list *head = three.nodes;
         zu_lstaddq(&head, nullptr);
         EXPECT_TRUE(three.intact(head));
         zu_list *empty = nullptr;
         zu_lstaddq(&empty, nullptr);
         EXPECT_EQ(empty, nullptr);
     }},
    // The empty list, an absent *head, takes the node as its head.
    {"lstaddq_empty_list",
     [] {
         ThreeNodes three;
         zu_list *head = nullptr;
         zu_lstaddq(&head, three.nodes);
         EXPECT_TRUE(three.intact(head));
     }},
    {"putlststr_fd_list", [] { EXPECT_EQ(list_output(nullptr, "###"), ""); }},
    {"putlststr_list",
     [] { EXPECT_EQ(zu_test::capture_stdout([] { zu_putlststr(nullptr, "###"); }), ""); }},
    {"putlststr_fd_sep",
     [] {
         ThreeNodes three;
         EXPECT_EQ(list_output(three.nodes, nullptr), "abc");
     }},
    // A node with absent data writes nothing, the separators around it stay.
    {"putlststr_fd_data",
     [] {
         ThreeNodes three;
         three.nodes[1].data = nullptr;
         three.nodes[1].size = 0;
         EXPECT_EQ(list_output(three.nodes, "+"), "a++c");
     }},
    // Lists: accepted, giving a result.
    {"lstnew",
     [] {
         for (const std::size_t size : {std::size_t{0}, std::size_t{5}}) {
             zu_list *node = zu_lstnew(nullptr, size);
             ASSERT_NE(node, nullptr);
             EXPECT_EQ(node->data, nullptr);
             EXPECT_EQ(node->size, 0u);
             EXPECT_EQ(node->next, nullptr);
             std::free(node);
         }
     }},
    {"lst_last", [] { EXPECT_EQ(zu_lst_last(nullptr), nullptr); }},
    {"lstlen", [] { EXPECT_EQ(zu_lstlen(nullptr), 0u); }},
    {"strsplit_lst",
     [] {
         EXPECT_EQ(zu_strsplit_lst(nullptr, '+'), nullptr);
         EXPECT_EQ(zu_strsplit_lst(nullptr, '\0'), nullptr);
     }},
    {"mergesort_list",
     [] {
         callback_calls = 0;
         EXPECT_EQ(zu_mergesort(nullptr, counting_compare), nullptr);
         EXPECT_EQ(zu_mergesort(nullptr, nullptr), nullptr);
         EXPECT_EQ(callback_calls, 0);
     }},
    // An absent comparison gives the list back as it was, uncompared.
    {"mergesort_cmp",
     [] {
         ThreeNodes three;
         EXPECT_TRUE(three.intact(zu_mergesort(three.nodes, nullptr)));
     }},
};

class AbsentArgument : public testing::TestWithParam<AbsentCase>
{
};

TEST_P(AbsentArgument, KeepsTheDocumentedPromise)
{
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Pages, AbsentArgument, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<AbsentCase> &param) {
                             return std::string(param.param.name);
                         });

} // namespace
