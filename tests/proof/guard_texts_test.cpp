// SPDX-License-Identifier: MIT
// Every text routine runs with its inputs against an inaccessible page, on
// either side, for every input length the guard tests walk: one byte read or
// written outside what the routine was given faults and fails the test. The
// results must equal the model's on the same inputs.
#include "harness.h"
#include "model.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using zu_proof::both_edges;
using zu_proof::Edge;
using zu_proof::edge_name;
using zu_proof::guard_lengths;
using zu_proof::GuardedRegion;
using zu_proof::OwnedText;
using zu_proof::pattern_text;
using zu_proof::place;
using zu_proof::place_text;
using zu_proof::position;
using zu_proof::text_or_absent;

namespace
{

// 8 KiB: room for the longest input plus what a routine appends to it.
constexpr size_t region_bytes = 8192;

// A byte that no pattern text holds: searching for it reads the whole input.
constexpr char absent_byte = static_cast<char>(0xC8);

// Cuts the first n bytes of a long text made once by `make_byte`: the loops
// ask for every length, and building each byte by byte would cost more than
// the routines under test.
template <char (*make_byte)(size_t)> std::string prefix_of(size_t n)
{
    // Each `make_byte` has its own static text, built on the first call and shared by later ones.
    // Its length, twice the longest guard length plus two, is the limit for n.
    static const std::string longest = [] {
        std::string text(2 * zu_proof::guard_max_length + 2, ' ');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = make_byte(i);
        return text;
    }();
    // substr stops at the end of the text without complaint, so an n beyond that limit would give
    // a shorter string than asked for.
    return longest.substr(0, n);
}

// Repeats space, tab, newline: index 4 gives a tab. The other three kinds of blank are put in by
// number_text.
char blank_byte(size_t i)
{
    return " \t\n"[i % 3];
}

std::string blanks(size_t n)
{
    return prefix_of<blank_byte>(n);
}

// n bytes of 'a' ending in 'b': every start but the last matches a short
// prefix of a needle of a's and a b, so a search reads the whole haystack.
std::string a_then_b(size_t n)
{
    // Without this case n - 1 would wrap to SIZE_MAX and the string constructor would throw. For n
    // = 4 the result is "aaab".
    if (n == 0)
        return std::string();
    return std::string(n - 1, 'a') + "b";
}

// A writable buffer of the given bytes against the edge, and the same bytes
// for the model to write into.
struct Destination {
    // Memory of the guarded region, not owned here. It holds good until the next placement against
    // the same edge of that region.
    char *lib;
    std::string model;
};

Destination destination(GuardedRegion &region, Edge edge, const std::string &initial)
{
    return Destination{place(region, edge, initial), initial};
}

// Reads back as many bytes as the model's copy has, terminators and filler included, so writes
// after the end of the text are compared too.
std::string lib_bytes(const Destination &d)
{
    return std::string(d.lib, d.model.size());
}

// The bytes of a new block the routines return: `size` of them.
std::string block_or_absent(const char *block, size_t size)
{
    // A null block becomes a marker text, so two failures compare equal, while a failure on one
    // side alone gives a readable mismatch and not a crash. The caller must know that `size` bytes
    // are there.
    return block == nullptr ? std::string("(absent)") : std::string(block, size);
}

TEST(GuardedLength, Strlen)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // The terminator is the last byte placed, so with the guard behind the text, a read of
            // even one byte more faults.
            const char *s = place_text(region, edge, pattern_text(n));
            ASSERT_EQ(zu_strlen(s), zu_model::zu_strlen(s)) << edge_name(edge) << ", length " << n;
        }
}

TEST(GuardedLength, Strsub)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // No terminator: the copy ends with the range, at the guard.
            const char *block = place(region, edge, pattern_text(n));
            const size_t half = n / 2;
            struct Range {
                uint32_t start;
                size_t len;
            };
            // For n = 7, half is 3 and the ranges cover bytes 0 to 6, 3 to 6 and 0 to 2. The first
            // two end at the end of the block; the last must stop in the middle of it.
            const Range ranges[] = {{0, n}, {static_cast<uint32_t>(half), n - half}, {0, half}};
            for (const Range &r : ranges) {
                const OwnedText got(zu_strsub(block, r.start, r.len));
                const OwnedText want(zu_model::zu_strsub(block, r.start, r.len));
                // One byte more than the range is compared, so the terminator of the new string
                // counts as well.
                ASSERT_EQ(block_or_absent(got.get(), r.len + 1),
                          block_or_absent(want.get(), r.len + 1))
                    << edge_name(edge) << ", length " << n << ", from " << r.start;
            }
        }
}

TEST(GuardedLength, Strtrim)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // For n = 10, third is 3 and the middle text gets 4 bytes, which again makes 10. Below
            // n = 3 it is 0 and the second text has no blanks around it.
            const size_t third = n / 3;
            // The text of blanks alone is the hard one for the backward scan: with the guard in
            // front, a scan that does not stop at the first byte faults.
            const std::string texts[] = {
                blanks(n),
                blanks(third) + pattern_text(n - 2 * third) + blanks(third),
                pattern_text(n),
            };
            for (const std::string &text : texts) {
                const char *s = place_text(region, edge, text);
                const OwnedText got(zu_strtrim(s));
                const OwnedText want(zu_model::zu_strtrim(s));
                ASSERT_EQ(text_or_absent(got.get()), text_or_absent(want.get()))
                    << edge_name(edge) << ", length " << n;
            }
        }
}

TEST(GuardedCopy, Strdup)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // Library and model copy the same guarded text one after the other. Each result is a
            // separate block held by its own OwnedText.
            const char *s = place_text(region, edge, pattern_text(n));
            const OwnedText got(zu_strdup(s));
            const OwnedText want(zu_model::zu_strdup(s));
            ASSERT_EQ(text_or_absent(got.get()), text_or_absent(want.get()))
                << edge_name(edge) << ", length " << n;
        }
}

TEST(GuardedCopy, Strcpy)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const char *src = place_text(source, edge, pattern_text(n));
            // Room for the text and its terminator and nothing else. The last byte starts as '~',
            // so a missing terminator shows up as a difference.
            Destination dst = destination(target, edge, std::string(n + 1, '~'));
            const char *got = zu_strcpy(dst.lib, src);
            const char *want = zu_model::zu_strcpy(dst.model.data(), src);
            ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()))
                << edge_name(edge) << ", length " << n;
            ASSERT_EQ(lib_bytes(dst), dst.model) << edge_name(edge) << ", length " << n;
        }
}

// A source of `src_len` bytes, with or without a terminator after them, and
// a count of bytes to write.
struct StrncpyCase {
    size_t src_len;
    // When false, `count` must not exceed `src_len`, because nothing but the count ends the read.
    bool terminated;
    size_t count;
};

TEST(GuardedCopy, Strncpy)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // For n = 13 the second case writes 13 + 1 + 3 = 17 bytes, 13 of text and 4 zeros; n %
            // 5 varies the fill between 1 and 5 zeros. The third writes 6 bytes with no room for a
            // terminator, and the last writes 6 bytes and 7 zeros.
            const StrncpyCase cases[] = {
                {n, false, n},            // a source without terminator, read n bytes only
                {n, true, n + 1 + n % 5}, // zero fill up to the count
                {n, true, n / 2},         // the count cuts the text
                {n / 2, true, n},         // zero fill of the second half
            };
            for (const StrncpyCase &c : cases) {
                const std::string text = pattern_text(c.src_len);
                const char *src =
                    c.terminated ? place_text(source, edge, text) : place(source, edge, text);
                // The buffer has exactly `count` bytes, so a terminator written after a text that
                // was cut would land on the guard.
                Destination dst = destination(target, edge, std::string(c.count, '~'));
                const char *got = zu_strncpy(dst.lib, src, c.count);
                const char *want = zu_model::zu_strncpy(dst.model.data(), src, c.count);
                ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()));
                ASSERT_EQ(lib_bytes(dst), dst.model)
                    << edge_name(edge) << ", source " << c.src_len << ", count " << c.count;
            }
        }
}

// Destination text, source text, count, and whether the source carries a
// terminator; the destination has exactly the room the result needs.
struct AppendCase {
    std::string dst;
    std::string src;
    // SIZE_MAX stands for no limit, which is how the zu_strcat cases use it.
    size_t count;
    bool terminated;
};

std::string append_room(const AppendCase &c)
{
    // The smaller of the count and the source length is what gets appended. Taking the minimum
    // first also keeps a count of SIZE_MAX out of the sum on the next line.
    const size_t appended = c.count < c.src.size() ? c.count : c.src.size();
    std::string initial(c.dst.size() + appended + 1, '~');
    // Copies the destination text together with its terminator over the filler. With "ab", five
    // source bytes and a count of 2, the buffer is 'a', 'b', a zero and two '~': just enough for
    // two more bytes and the new terminator.
    initial.replace(0, c.dst.size() + 1, c.dst.c_str(), c.dst.size() + 1);
    return initial;
}

TEST(GuardedConcatenation, Strcat)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // The long text is once the source and once the destination, so both the copy and the
            // search for the end of the destination run over every length.
            const AppendCase cases[] = {
                {"xyz", pattern_text(n), SIZE_MAX, true},
                {pattern_text(n), "xyz", SIZE_MAX, true},
            };
            for (const AppendCase &c : cases) {
                const char *src = place_text(source, edge, c.src);
                Destination dst = destination(target, edge, append_room(c));
                const char *got = zu_strcat(dst.lib, src);
                const char *want = zu_model::zu_strcat(dst.model.data(), src);
                ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()));
                ASSERT_EQ(lib_bytes(dst), dst.model) << edge_name(edge) << ", destination "
                                                     << c.dst.size() << ", source " << c.src.size();
            }
        }
}

TEST(GuardedConcatenation, Strncat)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // Counts close to SIZE_MAX catch sums that wrap: 2 + SIZE_MAX is 1. A count of 0
            // leaves the destination room for its own text and terminator only, so nothing may be
            // written after them.
            const AppendCase cases[] = {
                {"ab", pattern_text(n), n, false}, // the count ends the source, at the guard
                {"ab", pattern_text(n), SIZE_MAX, true},
                {"ab", pattern_text(n), SIZE_MAX - 1, true},
                {"ab", pattern_text(n), n / 2, true},
                {pattern_text(n), "xyz", 2, true},
                {pattern_text(n), "xyz", 0, true},
            };
            for (const AppendCase &c : cases) {
                const char *src =
                    c.terminated ? place_text(source, edge, c.src) : place(source, edge, c.src);
                Destination dst = destination(target, edge, append_room(c));
                const char *got = zu_strncat(dst.lib, src, c.count);
                const char *want = zu_model::zu_strncat(dst.model.data(), src, c.count);
                ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()));
                ASSERT_EQ(lib_bytes(dst), dst.model)
                    << edge_name(edge) << ", destination " << c.dst.size() << ", source "
                    << c.src.size() << ", count " << c.count;
            }
        }
}

// The destination buffer holds `buffer` bytes; the routine is told `size`.
struct StrlcatCase {
    std::string buffer;
    std::string src;
    // May exceed the size of `buffer` only if the whole result fits in it, since the routine
    // cannot know where the real end is.
    size_t size;
};

// `buffer` must be at least the text's length plus one. With less, replace would lengthen the
// string and the block would no longer have the size asked for.
std::string text_in_buffer(const std::string &text, size_t buffer)
{
    std::string initial(buffer, '~');
    initial.replace(0, text.size() + 1, text.c_str(), text.size() + 1);
    return initial;
}

TEST(GuardedConcatenation, Strlcat)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const std::string text = pattern_text(n);
            // For n = 10 the second and third cases fit exactly: 2 + 10 + 1 = 13 and 10 + 3 + 1 =
            // 14. The fourth has the same 13 bytes but a size that says nothing about them. The
            // last has 8 bytes, room for 5 of the 10 source bytes.
            const StrlcatCase cases[] = {
                // No terminator within size bytes: nothing written, nothing read past them.
                {text, "xyz", n},
                {text_in_buffer("ab", n + 3), text, n + 3},
                {text_in_buffer(text, n + 4), "xyz", n + 4},
                {text_in_buffer("ab", n + 3), text, SIZE_MAX},
                {text_in_buffer("ab", n / 2 + 3), text, n / 2 + 3},
            };
            for (const StrlcatCase &c : cases) {
                const char *src = place_text(source, edge, c.src);
                Destination dst = destination(target, edge, c.buffer);
                const size_t got = zu_strlcat(dst.lib, src, c.size);
                const size_t want = zu_model::zu_strlcat(dst.model.data(), src, c.size);
                // The result is a length and not a pointer, so it is compared directly, without
                // position().
                ASSERT_EQ(got, want) << edge_name(edge) << ", length " << n << ", size " << c.size;
                ASSERT_EQ(lib_bytes(dst), dst.model)
                    << edge_name(edge) << ", length " << n << ", size " << c.size;
            }
        }
}

TEST(GuardedSearch, Strchr)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            std::string text = pattern_text(n);
            // An empty text has no last byte, and n - 1 would wrap. It is searched as it is.
            if (n > 0)
                text[n - 1] = '~'; // the only '~' of the text: found on the last byte
            const char *s = place_text(region, edge, text);
            // The absent byte goes through unsigned char so that it arrives as 200 and not as a
            // negative number. 0 asks for the terminator, the byte next to the guard. 256 + '~' is
            // 382, whose low byte is '~'; the model settles whether such a value matches.
            const int wanted[] = {static_cast<unsigned char>(absent_byte), '~', 0, -1, 256 + '~'};
            for (const int c : wanted)
                ASSERT_EQ(position(zu_strchr(s, c), s), position(zu_model::zu_strchr(s, c), s))
                    << edge_name(edge) << ", length " << n << ", character " << c;
        }
}

TEST(GuardedSearch, Strrchr)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            std::string text = pattern_text(n);
            if (n > 0)
                text[0] = '~'; // the only '~': the backward walk ends on the first byte
            const char *s = place_text(region, edge, text);
            // 300 has 44, a comma, as its low byte, and -1 has 255, which is in no pattern text.
            // The absent byte makes the search cover the text down to its first byte, where the
            // guard may lie just in front.
            const int wanted[] = {static_cast<unsigned char>(absent_byte), '~', 0, -1, 300};
            for (const int c : wanted)
                ASSERT_EQ(position(zu_strrchr(s, c), s), position(zu_model::zu_strrchr(s, c), s))
                    << edge_name(edge) << ", length " << n << ", character " << c;
        }
}

TEST(GuardedSearch, Strstr)
{
    GuardedRegion haystacks(region_bytes);
    GuardedRegion needles(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // For n = 10 the haystack is nine a's and a b: "ab" is at 8, "b" at 9 and the
            // eight-byte needle at 2, after two starts that fail on their last byte. Below n = 8
            // that needle is longer than the haystack, and the comparison must stop at the
            // terminator.
            const std::string cases[][2] = {
                {a_then_b(n), "ab"},
                {a_then_b(n), "b"},
                {a_then_b(n), "aaaaaaab"},
                {a_then_b(n), "c"},
                {a_then_b(n), ""},
                {pattern_text(n), pattern_text(n)}, // both read to their ends
                {"ab", pattern_text(n)},
            };
            for (const auto &c : cases) {
                const char *h = place_text(haystacks, edge, c[0]);
                // The needle has a region of its own, so reading past its terminator faults just
                // as reading past the haystack's does.
                const char *needle = place_text(needles, edge, c[1]);
                ASSERT_EQ(position(zu_strstr(h, needle), h),
                          position(zu_model::zu_strstr(h, needle), h))
                    << edge_name(edge) << ", haystack " << c[0].size() << ", needle "
                    << c[1].size();
            }
        }
}

// A haystack with or without terminator, a needle and the bound.
struct StrnstrCase {
    std::string haystack;
    // When false, `len` must not be larger than the haystack, as only the bound ends the search.
    bool terminated;
    std::string needle;
    size_t len;
};

TEST(GuardedSearch, Strnstr)
{
    GuardedRegion haystacks(region_bytes);
    GuardedRegion needles(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const std::string hay = a_then_b(n);
            // One byte less than the haystack, held at 0 for an empty one, where n - 1 would wrap
            // to SIZE_MAX.
            const size_t shorter = n == 0 ? 0 : n - 1;
            // For n = 10, "ab" lies at bytes 8 and 9, so a bound of 9 cuts off its last byte.
            // "abc" matches two bytes from index 8 and must then give up without reading index 10.
            // The far bounds leave the terminator as the only end, and n + 1 takes it just inside
            // the bound.
            const StrnstrCase cases[] = {
                // Only len bytes of haystack: nothing may be read at or past index len.
                {hay, false, "ab", n},
                {hay, false, "b", n},
                {hay, false, "abc", n},
                {hay, false, "c", n},
                {hay, false, "", n},
                {hay, true, "ab", shorter},
                {hay, true, "ab", SIZE_MAX},
                {hay, true, "c", SIZE_MAX},
                {hay, true, "c", SIZE_MAX - 1},
                {hay, true, "aab", n + 1},
                {pattern_text(n), false, pattern_text(n), n},
                {pattern_text(n), true, pattern_text(n), shorter},
            };
            for (const StrnstrCase &c : cases) {
                const char *h = c.terminated ? place_text(haystacks, edge, c.haystack)
                                             : place(haystacks, edge, c.haystack);
                const char *needle = place_text(needles, edge, c.needle);
                ASSERT_EQ(position(zu_strnstr(h, needle, c.len), h),
                          position(zu_model::zu_strnstr(h, needle, c.len), h))
                    << edge_name(edge) << ", haystack " << c.haystack.size() << ", needle "
                    << c.needle.size() << ", len " << c.len;
            }
        }
}

// Only the last byte changes, so two texts made from the same one differ there or not at all, and
// a comparison has to walk the whole length to tell.
std::string with_last(std::string text, char last)
{
    if (!text.empty())
        text.back() = last;
    return text;
}

TEST(GuardedComparison, Strcmp)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const std::string text = pattern_text(n);
            // The half-length text is a prefix of the other, so the difference is its terminator
            // against a letter. 0xE9 against 'a' is 233 against 97 unsigned but -23 against 97
            // signed, which reverses the order.
            const std::string cases[][2] = {
                {text, text},
                {text, with_last(text, '~')},
                {text, text.substr(0, n / 2)},
                {with_last(text, static_cast<char>(0xE9)), with_last(text, 'a')},
            };
            for (const auto &c : cases) {
                const char *s1 = place_text(firsts, edge, c[0]);
                const char *s2 = place_text(seconds, edge, c[1]);
                // Equality is asked of the exact return value, and again with the arguments
                // swapped, so each text takes its turn on either side of the difference.
                ASSERT_EQ(zu_strcmp(s1, s2), zu_model::zu_strcmp(s1, s2))
                    << edge_name(edge) << ", lengths " << c[0].size() << " and " << c[1].size();
                ASSERT_EQ(zu_strcmp(s2, s1), zu_model::zu_strcmp(s2, s1))
                    << edge_name(edge) << ", lengths " << c[1].size() << " and " << c[0].size();
            }
        }
}

struct StrncmpCase {
    std::string first;
    std::string second;
    // Applies to both texts. When false, neither may be shorter than `count` unless a difference
    // ends the comparison first.
    bool terminated;
    uint32_t count;
};

TEST(GuardedComparison, Strncmp)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const std::string text = pattern_text(n);
            const auto count = static_cast<uint32_t>(n);
            // Counts near UINT32_MAX catch arithmetic on the count: one more than the maximum is
            // 0, and as a signed 32-bit value it is -1. With these the terminator or the differing
            // byte must end the walk. In the last case the shorter text ends before the count
            // does.
            const StrncmpCase cases[] = {
                {text, text, false, count}, // n bytes each, no terminator
                {text, with_last(text, '~'), false, count},
                {text, text, true, UINT32_MAX},
                {text, text, true, UINT32_MAX - 1},
                {text, with_last(text, static_cast<char>(0x80)), true, UINT32_MAX},
                {text, text.substr(0, n / 2), true, count + 1},
            };
            for (const StrncmpCase &c : cases) {
                const char *s1 =
                    c.terminated ? place_text(firsts, edge, c.first) : place(firsts, edge, c.first);
                const char *s2 = c.terminated ? place_text(seconds, edge, c.second)
                                              : place(seconds, edge, c.second);
                ASSERT_EQ(zu_strncmp(s1, s2, c.count), zu_model::zu_strncmp(s1, s2, c.count))
                    << edge_name(edge) << ", length " << n << ", count " << c.count;
                ASSERT_EQ(zu_strncmp(s2, s1, c.count), zu_model::zu_strncmp(s2, s1, c.count))
                    << edge_name(edge) << ", length " << n << ", count " << c.count;
            }
        }
}

TEST(GuardedJoinSplit, Strjoin)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // Each argument is once the long one. The three-byte partner keeps the two lengths
            // different for nearly every n, so a mix-up between them changes the result.
            const std::string cases[][2] = {{pattern_text(n), "xyz"}, {"xyz", pattern_text(n)}};
            for (const auto &c : cases) {
                const char *s1 = place_text(firsts, edge, c[0]);
                const char *s2 = place_text(seconds, edge, c[1]);
                const OwnedText got(zu_strjoin(s1, s2));
                const OwnedText want(zu_model::zu_strjoin(s1, s2));
                ASSERT_EQ(text_or_absent(got.get()), text_or_absent(want.get()))
                    << edge_name(edge) << ", lengths " << c[0].size() << " and " << c[1].size();
            }
        }
}

// Pieces of 15 to 35 letters between runs of one or two commas, with
// commas at either end for some lengths.
char comma_byte(size_t i)
{
    // Index 0 is a comma, then 1 to 19 are letters, 20 a comma, 21 to 35 letters, 36 and 37 a
    // double comma, and 38 to 72 letters: pieces of 19, 15 and 35. A text cut at n = 21 or n = 37
    // ends in a comma.
    if (i % 37 == 0 || i % 37 == 36 || i % 53 == 20)
        return ',';
    return static_cast<char>('a' + i % 26);
}

std::string comma_text(size_t n)
{
    return prefix_of<comma_byte>(n);
}

// Consumes the list: the texts are copied out first, then the nodes and their data are freed, so
// the caller must not use the pointer again. A null list gives an empty vector.
std::vector<std::string> list_texts(zu_list *list)
{
    std::vector<std::string> texts;
    // The size of the node decides how much is copied, so a terminator counted in it becomes part
    // of the compared text.
    for (const zu_list *node = list; node != nullptr; node = node->next)
        texts.emplace_back(static_cast<const char *>(node->data), node->size);
    while (list != nullptr) {
        // The link has to be read before the node that holds it is freed.
        zu_list *next = list->next;
        std::free(list->data);
        std::free(list);
        list = next;
    }
    return texts;
}

TEST(GuardedJoinSplit, Strsplit)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            struct Split {
                std::string text;
                char separator;
            };
            // A text of commas alone holds no piece, so the split has to skip to the very end.
            // With '\0' as separator the only match is the terminator itself, and the commas are
            // ordinary bytes.
            const Split splits[] = {
                {comma_text(n), ','}, {std::string(n, ','), ','}, {comma_text(n), '\0'}};
            for (const auto &[text, separator] : splits) {
                const char *s = place_text(region, edge, text);
                // Both results are compared as complete lists of pieces. The message prints the
                // separator as a number because '\0' would be invisible.
                ASSERT_EQ(zu_proof::take_pieces(zu_strsplit(s, separator)),
                          zu_proof::take_pieces(zu_model::zu_strsplit(s, separator)))
                    << edge_name(edge) << ", length " << n << ", separator "
                    << static_cast<int>(separator);
            }
        }
}

TEST(GuardedJoinSplit, StrsplitLst)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // Uses the same comma texts as the array version, so the list version meets the same
            // single, double, leading and trailing separators.
            const char *s = place_text(region, edge, comma_text(n));
            ASSERT_EQ(list_texts(zu_strsplit_lst(s, ',')),
                      list_texts(zu_model::zu_strsplit_lst(s, ',')))
                << edge_name(edge) << ", length " << n;
        }
}

// Digits repeat from 0 to 9, so the long numbers go far beyond the range of int, and library and
// model must agree on those too.
char digit_byte(size_t i)
{
    return static_cast<char>('0' + i % 10);
}

// Blanks of all six kinds, then a sign and digits, or blanks alone, so that
// the parser reads every byte.
std::string number_text(size_t n, size_t variant)
{
    // Variant 2 makes the whole text blank; the others split it. For n = 10 and variant 0 there
    // are 5 blanks, a minus sign and the digits 0123, again 10 bytes.
    const size_t lead = variant == 2 ? n : n / 2;
    std::string text = blanks(lead);
    // Every fourth byte from index 3 on is replaced: 3 becomes a vertical tab, 7 a form feed and
    // 11 a carriage return, then the cycle repeats. All six kinds therefore appear once there are
    // at least 12 leading blanks.
    for (size_t i = 3; i < lead; i += 4)
        text[i] = "\v\f\r"[i % 3];
    // Covers variant 2 and also n = 0, where half of n is n itself. Going on would add a sign
    // beyond the length asked for and make n - lead - 1 wrap. With n = 1 the text is a sign
    // without digits.
    if (lead == n)
        return text;
    text.push_back(variant == 0 ? '-' : '+');
    return text + prefix_of<digit_byte>(n - lead - 1);
}

TEST(GuardedParsing, Atoi)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths())
            for (size_t variant = 0; variant < 3; ++variant) {
                // The text ends in a digit, a bare sign or a blank, followed by the terminator at
                // the guard, so the parser has to stop on that byte in each of its phases.
                const char *s = place_text(region, edge, number_text(n, variant));
                ASSERT_EQ(zu_atoi(s), zu_model::zu_atoi(s))
                    << edge_name(edge) << ", length " << n << ", variant " << variant;
            }
}

} // namespace
