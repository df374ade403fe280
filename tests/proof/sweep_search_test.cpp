// SPDX-License-Identifier: MIT
// Search and comparison routines at every alignment of the sweep plan and
// every length. Results must be the model's exactly, and the C library's (or
// libbsd's) where the two are meant to agree. Comparisons are held to the
// C library by sign only: it may return any value of the right sign, and
// under a sanitizer or valgrind the tool's own routine answers.
#include "model.h"
#include "sweep.h"
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using zu_proof::agree;
using zu_proof::fenced_storage;
using zu_proof::fill_window;
using zu_proof::position;
using zu_proof::sign_of;
using zu_proof::sweep_pairs;
using zu_proof::sweep_pattern;
using zu_proof::sweep_single;

namespace
{

size_t (*volatile ref_strlen)(const char *) = std::strlen;
// The searches through lambdas: not every C library declares their const forms.
const char *(*volatile ref_strchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strchr(a, b));
};
const char *(*volatile ref_strrchr)(const char *, int) = [](const char *a, int b) {
    return static_cast<const char *>(std::strrchr(a, b));
};
const void *(*volatile ref_memchr)(const void *, int, size_t) = [](const void *a, int b, size_t c) {
    return static_cast<const void *>(std::memchr(a, b, c));
};
const char *(*volatile ref_strstr)(const char *, const char *) = [](const char *a, const char *b) {
    return static_cast<const char *>(std::strstr(a, b));
};
char *(*volatile ref_strnstr)(const char *, const char *, size_t) = strnstr;
int (*volatile ref_strcmp)(const char *, const char *) = std::strcmp;
int (*volatile ref_strncmp)(const char *, const char *, size_t) = std::strncmp;
int (*volatile ref_memcmp)(const void *, const void *, size_t) = std::memcmp;

// Above every pattern byte: placed once, it is the only one of its value.
constexpr char marker = static_cast<char>(0xC9);
constexpr int absent_value = 0xC8;

// One operand: the bytes given, at the alignment, fenced by canaries.
struct Operand {
    zu_proof::Fenced storage = fenced_storage();

    const char *at(size_t alignment, const std::string &bytes)
    {
        return fill_window(storage, alignment, bytes.data(), bytes.size());
    }
};

std::string terminated(std::string bytes)
{
    bytes.push_back('\0');
    return bytes;
}

std::string pattern(size_t len)
{
    return std::string(sweep_pattern(), 0, len);
}

// `len` pattern bytes with the marker at index `at` (when inside).
std::string marked(size_t len, size_t at)
{
    std::string bytes = pattern(len);
    if (at < len)
        bytes[at] = marker;
    return bytes;
}

// Where the library, the model and the reference found something.
testing::AssertionResult found_alike(const void *base, const void *lib, const void *model,
                                     const void *ref)
{
    testing::AssertionResult result = agree("position", position(lib, base), position(model, base));
    return result ? agree("C library position", position(ref, base), position(model, base))
                  : result;
}

TEST(SearchSweep, Strlen)
{
    Operand text;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const char *s = text.at(a, terminated(pattern(len)));
        const size_t model = zu_model::zu_strlen(s);
        testing::AssertionResult result = agree("length", zu_strlen(s), model);
        return result ? agree("C library length", ref_strlen(s), model) : result;
    }));
}

// The searched byte on the last byte, nowhere, and the terminator.
TEST(SearchSweep, Strchr)
{
    Operand text;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const char *s = text.at(a, terminated(marked(len, len - 1)));
        testing::AssertionResult result = testing::AssertionSuccess();
        for (const int c : {static_cast<int>(static_cast<unsigned char>(marker)), absent_value, 0})
            if (result)
                result =
                    found_alike(s, zu_strchr(s, c), zu_model::zu_strchr(s, c), ref_strchr(s, c));
        return result;
    }));
}

// The searched byte on the first byte only: the walk back reaches the start.
TEST(SearchSweep, Strrchr)
{
    Operand text;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const char *s = text.at(a, terminated(marked(len, 0)));
        testing::AssertionResult result = testing::AssertionSuccess();
        for (const int c : {static_cast<int>(static_cast<unsigned char>(marker)), absent_value, 0})
            if (result)
                result =
                    found_alike(s, zu_strrchr(s, c), zu_model::zu_strrchr(s, c), ref_strrchr(s, c));
        return result;
    }));
}

TEST(SearchSweep, Memchr)
{
    Operand block;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const char *b = block.at(a, marked(len, len - 1));
        testing::AssertionResult result = testing::AssertionSuccess();
        for (const int c : {static_cast<int>(static_cast<unsigned char>(marker)), absent_value,
                            static_cast<int>(marker)})
            if (result)
                result = found_alike(b, zu_memchr(b, c, len), zu_model::zu_memchr(b, c, len),
                                     ref_memchr(b, c, len));
        return result;
    }));
}

// n - 1 bytes of 'a' and a 'b': a needle of a's and a b matches only at the
// end, after a short partial match at every start.
std::string a_then_b(size_t n)
{
    return n == 0 ? std::string() : std::string(n - 1, 'a') + "b";
}

std::string needle_for(size_t len)
{
    return a_then_b(len < 3 ? len : 3);
}

TEST(SearchSweep, Strstr)
{
    Operand haystack;
    Operand needle;
    for (const bool present : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const char *h = haystack.at(s, terminated(a_then_b(len)));
            const char *n = needle.at(d, terminated(present ? needle_for(len) : "aac"));
            return found_alike(h, zu_strstr(h, n), zu_model::zu_strstr(h, n), ref_strstr(h, n));
        })) << (present ? "needle at the end" : "needle absent");
    }
}

// The bound holds the whole occurrence at the end, or stops one byte short
// of it.
TEST(SearchSweep, Strnstr)
{
    Operand haystack;
    Operand needle;
    for (const size_t short_by : {size_t{0}, size_t{1}}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const char *h = haystack.at(s, terminated(a_then_b(len)));
            const char *n = needle.at(d, terminated(needle_for(len)));
            const size_t bound = len - (len < short_by ? len : short_by);
            return found_alike(h, zu_strnstr(h, n, bound), zu_model::zu_strnstr(h, n, bound),
                               ref_strnstr(h, n, bound));
        })) << "bound short by "
            << short_by;
    }
}

// A pair of operands for the comparisons: equal, differing on the last byte
// below 0x80, or on the last byte with one side from 0x80 up, where the
// signed reading of bytes and the C library's unsigned one part ways.
enum class Pair { equal, low_difference, high_difference };

struct Operands {
    std::string first;
    std::string second;
    bool signs_agree;
};

Operands operands(Pair pair, size_t len)
{
    std::string first = pattern(len);
    std::string second = first;
    if (len > 0 && pair == Pair::low_difference)
        second[len - 1] = static_cast<char>(first[len - 1] == 1 ? 2 : first[len - 1] - 1);
    if (len > 0 && pair == Pair::high_difference)
        second[len - 1] = static_cast<char>(0x80);
    return Operands{first, second, pair != Pair::high_difference};
}

testing::AssertionResult compared_alike(int lib, int model, int ref, bool signs_agree)
{
    testing::AssertionResult result = agree("difference", lib, model);
    if (result && signs_agree)
        result = agree("C library sign", sign_of(ref), sign_of(model));
    return result;
}

constexpr Pair all_pairs[] = {Pair::equal, Pair::low_difference, Pair::high_difference};

// Both orders of the operands, so that either side may be the greater; an
// equal pair needs only one.
template <class Compare>
testing::AssertionResult both_orders(Pair pair, const char *a, const char *b, Compare &&compare)
{
    testing::AssertionResult result = compare(a, b);
    return result && pair != Pair::equal ? compare(b, a) : result;
}

TEST(CompareSweep, Strcmp)
{
    Operand first;
    Operand second;
    for (const Pair pair : all_pairs) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const Operands o = operands(pair, len);
            return both_orders(
                pair, first.at(s, terminated(o.first)), second.at(d, terminated(o.second)),
                [&](const char *s1, const char *s2) {
                    return compared_alike(zu_strcmp(s1, s2), zu_model::zu_strcmp(s1, s2),
                                          ref_strcmp(s1, s2), o.signs_agree);
                });
        })) << "pair "
            << static_cast<int>(pair);
    }
}

// Counts that cover the operands exactly, that stop one byte short of a
// last-byte difference, and the largest count.
enum class Count { exact, short_by_one, largest };

uint32_t count_of(Count kind, size_t len)
{
    if (kind == Count::largest)
        return UINT32_MAX;
    if (kind == Count::short_by_one && len > 0)
        return static_cast<uint32_t>(len - 1);
    return static_cast<uint32_t>(len);
}

TEST(CompareSweep, Strncmp)
{
    Operand first;
    Operand second;
    const struct {
        Pair pair;
        Count count;
    } variants[] = {
        {Pair::equal, Count::largest},
        {Pair::low_difference, Count::exact},
        {Pair::low_difference, Count::short_by_one},
        {Pair::high_difference, Count::largest},
    };
    for (const auto &v : variants) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const Operands o = operands(v.pair, len);
            const uint32_t count = count_of(v.count, len);
            return both_orders(v.pair, first.at(s, terminated(o.first)),
                               second.at(d, terminated(o.second)),
                               [&](const char *s1, const char *s2) {
                                   return compared_alike(zu_strncmp(s1, s2, count),
                                                         zu_model::zu_strncmp(s1, s2, count),
                                                         ref_strncmp(s1, s2, count), o.signs_agree);
                               });
        })) << "pair "
            << static_cast<int>(v.pair) << ", count " << static_cast<int>(v.count);
    }
}

TEST(CompareSweep, Memcmp)
{
    Operand first;
    Operand second;
    for (const Pair pair : all_pairs) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const Operands o = operands(pair, len);
            return both_orders(pair, first.at(s, o.first), second.at(d, o.second),
                               [&](const char *b1, const char *b2) {
                                   return compared_alike(zu_memcmp(b1, b2, len),
                                                         zu_model::zu_memcmp(b1, b2, len),
                                                         ref_memcmp(b1, b2, len), o.signs_agree);
                               });
        })) << "pair "
            << static_cast<int>(pair);
    }
}

} // namespace
