// SPDX-License-Identifier: MIT
// The text routines where their vector versions are most likely to slip:
// one text near a guard while the other sits at every offset inside the
// widest vector, wanted bytes right outside a text in the chunk that holds
// it, counts that end an unterminated text at a guard, and substring
// searches whose needles find no candidate or a candidate almost everywhere.
#include "edge.h"
#include "harness.h"
#include "model.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using zu_proof::add_range;
using zu_proof::Edge;
using zu_proof::GuardedRegion;
using zu_proof::pattern_text;
using zu_proof::place;
using zu_proof::place_text;
using zu_proof::position;
using zu_proof::sparse_edges;
using zu_proof::Spot;
using zu_proof::spot_in;
using zu_proof::Twin;
using zu_proof::widest_vector;

namespace
{

constexpr size_t region_bytes = 8192;

// Pattern texts hold only 1..127: this byte is in none of them, and a text
// byte with its high bit set compares as negative.
constexpr unsigned char absent_byte = 0xC8;
constexpr char fill_byte = '~';

// Every length up to a few rounds of the widest loop, then a stride to a
// page; in the sparse plan the lengths around the vector widths.
const std::vector<size_t> &text_lengths()
{
    static const std::vector<size_t> lengths = [] {
        std::vector<size_t> v;
        const bool sparse = sparse_edges();
        add_range(v, 0, sparse ? 34 : 300);
        if (sparse) {
            const size_t powers[] = {64, 128, 256};
            for (const size_t power : powers)
                add_range(v, power - 1, power + 1);
        }
        for (size_t n = 301; n < zu_proof::guard_max_length; n += sparse ? 397 : 37)
            v.push_back(n);
        v.push_back(zu_proof::guard_max_length);
        return v;
    }();
    return lengths;
}

// Offsets from a page start or a guard: all of one widest vector, or a
// spread of them in the sparse plan.
const std::vector<size_t> &offsets()
{
    static const std::vector<size_t> values = [] {
        std::vector<size_t> v;
        if (sparse_edges())
            v = {0, 1, 3, 8, 15, 16, 31, 32, 33, 63};
        else
            add_range(v, 0, widest_vector - 1);
        return v;
    }();
    return values;
}

const char *pattern()
{
    static const std::string bytes = pattern_text(2 * region_bytes);
    return bytes.data();
}

// Writes n pattern bytes at `at`, then the bytes of `tail`.
char *write_text(char *at, size_t n, const char *tail, size_t tail_size)
{
    std::memcpy(at, pattern(), n);
    std::memcpy(at + n, tail, tail_size);
    return at;
}

char high_bit_flipped(char c)
{
    return static_cast<char>(c ^ 0x80);
}

// s1 against s2 and s2 against s1, both compared with the model.
testing::AssertionResult strncmp_both_ways(const char *s1, const char *s2, uint32_t count)
{
    const int got[] = {zu_strncmp(s1, s2, count), zu_strncmp(s2, s1, count)};
    const int want[] = {zu_model::zu_strncmp(s1, s2, count), zu_model::zu_strncmp(s2, s1, count)};
    if (got[0] == want[0] && got[1] == want[1])
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "zu_strncmp gave " << got[0] << " and " << got[1] << ", the model " << want[0]
           << " and " << want[1] << " (count " << count << ")";
}

testing::AssertionResult strcmp_both_ways(const char *s1, const char *s2)
{
    const int got[] = {zu_strcmp(s1, s2), zu_strcmp(s2, s1)};
    const int want[] = {zu_model::zu_strcmp(s1, s2), zu_model::zu_strcmp(s2, s1)};
    if (got[0] == want[0] && got[1] == want[1])
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "zu_strcmp gave " << got[0] << " and " << got[1]
                                       << ", the model " << want[0] << " and " << want[1];
}

/*
 * s1 is a text whose terminator is the last byte before the trailing guard;
 * s2 holds the same bytes, or a different last one, at every offset of the
 * first two lines of its page. Where s1's first vectors stay in its page while the two
 * texts' offsets together come near a page end, a test of both pages at
 * once would send the comparison down its path for texts at a page end
 * with more bytes than that path takes.
 */
TEST(EdgeTexts, StrncmpWithTheFirstTextEndingAtTheGuard)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    for (const size_t n : text_lengths()) {
        const std::string text(pattern(), n);
        const char *s1 = place_text(firsts, Edge::end, text);
        const auto count = static_cast<uint32_t>(n);
        for (const size_t offset : offsets())
            for (const size_t line : {size_t{0}, size_t{64}}) {
                char *s2 = write_text(seconds.begin + line + offset, n, "", 1);
                for (const bool differ : {false, true}) {
                    if (differ && n > 0)
                        s2[n - 1] = high_bit_flipped(s2[n - 1]);
                    for (const uint32_t bound : {count, count + 1, UINT32_MAX})
                        ASSERT_TRUE(strncmp_both_ways(s1, s2, bound))
                            << "length " << n << ", second text " << line + offset
                            << " bytes after its page start"
                            << (differ ? ", its last byte other" : "");
                }
            }
    }
}

/*
 * s2 is n bytes with no terminator, its last one the last before the
 * trailing guard: the count alone ends it. s1 starts at every offset after
 * its page start, so that its aligned chunks meet the loads of s2 at every
 * skew; it holds the same n bytes, or differs or ends among them, and goes
 * on past them.
 */
TEST(EdgeTexts, StrncmpWithTheSecondTextEndingAtTheGuard)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    const char longer[] = "longer";
    for (const size_t n : text_lengths()) {
        const char *s2 = place(seconds, Edge::end, pattern(), n);
        const auto count = static_cast<uint32_t>(n);
        const char last = n > 0 ? pattern()[n - 1] : '\0';
        for (const size_t offset : offsets()) {
            char *s1 = firsts.begin + offset;
            struct Variant {
                const char *name;
                const char *tail;
                size_t tail_size;
                size_t changed; // byte of s1 made to differ, or to end it
                char to;
            };
            const Variant variants[] = {
                {"the same bytes, then its end", "", 1, SIZE_MAX, 0},
                {"the same bytes, then more", longer, sizeof longer, SIZE_MAX, 0},
                {"a different last byte", longer, sizeof longer, n - 1, high_bit_flipped(last)},
                {"its end halfway", longer, sizeof longer, n / 2, '\0'},
            };
            for (const Variant &v : variants) {
                write_text(s1, n, v.tail, v.tail_size);
                if (v.changed < n)
                    s1[v.changed] = v.to;
                ASSERT_TRUE(strncmp_both_ways(s1, s2, count))
                    << "length " << n << ", first text " << offset
                    << " bytes after its page start, holding " << v.name;
            }
        }
    }
}

/*
 * s2 starts a few bytes after the leading guard, so that the bytes a wide
 * load would take before it, to line up with the chunks of s1, lie in the
 * guard; s1 starts at every offset. The texts are equal, or differ at the
 * last byte, or one is a prefix of the other.
 */
TEST(EdgeTexts, ComparisonsWithATextRightAfterAPageStart)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    const size_t second_offsets[] = {0, 1, 7, 15, 16, 31, 33, 63};
    // The short texts, and two long ones that reach past the page of either.
    std::vector<size_t> lengths;
    for (const size_t n : text_lengths())
        if (n <= 300)
            lengths.push_back(n);
    lengths.insert(lengths.end(), {4033, zu_proof::guard_max_length});
    for (const size_t n : lengths) {
        for (const size_t first_offset : offsets())
            for (const size_t second_offset : second_offsets) {
                struct Variant {
                    size_t first_length;
                    size_t second_length;
                    bool last_differs;
                };
                const Variant variants[] = {
                    {n, n, false}, {n, n, true}, {n / 2, n, false}, {n, n / 2, false}};
                for (const Variant &v : variants) {
                    char *s1 = write_text(firsts.begin + first_offset, v.first_length, "", 1);
                    const char *s2 =
                        write_text(seconds.begin + second_offset, v.second_length, "", 1);
                    if (v.last_differs && n > 0)
                        s1[n - 1] = high_bit_flipped(s1[n - 1]);
                    const auto half = static_cast<uint32_t>(n / 2);
                    testing::AssertionResult r = strcmp_both_ways(s1, s2);
                    if (r)
                        r = strncmp_both_ways(s1, s2, UINT32_MAX);
                    if (r)
                        r = strncmp_both_ways(s1, s2, half);
                    ASSERT_TRUE(r)
                        << "first text " << first_offset << " and second " << second_offset
                        << " bytes after their page starts, lengths " << v.first_length << " and "
                        << v.second_length << (v.last_differs ? ", last byte differs" : "");
                }
            }
    }
}

/*
 * The wanted byte fills everything around the text, the chunk that holds
 * it included: before the text and after its terminator. The text starts at every
 * offset after the leading guard, or ends at every distance before the
 * trailing one; it holds the wanted byte nowhere, first or last.
 */
TEST(EdgeTexts, CharacterSearchesSeeOnlyTheText)
{
    GuardedRegion region(region_bytes);
    const char wanted = static_cast<char>(absent_byte);
    for (const size_t n : text_lengths())
        for (const size_t offset : offsets()) {
            // The text starts `offset` bytes after the leading guard, or its
            // terminator lies `offset` bytes before the trailing one.
            const Spot spots[] = {{Edge::start, offset}, {Edge::end, offset}};
            for (const Spot &spot : spots) {
                std::memset(region.begin, wanted, region.size);
                char *s = write_text(spot_in(region, spot, n + 1), n, "", 1);
                struct Variant {
                    size_t at; // the byte of the text that is the wanted one
                    const char *name;
                };
                const Variant variants[] = {
                    {SIZE_MAX, "nowhere"}, {0, "first"}, {n > 0 ? n - 1 : 0, "last"}};
                for (const Variant &v : variants) {
                    if (v.at != SIZE_MAX && v.at >= n)
                        continue;
                    if (v.at != SIZE_MAX)
                        s[v.at] = wanted;
                    ASSERT_EQ(position(zu_strchr(s, absent_byte), s),
                              position(zu_model::zu_strchr(s, absent_byte), s))
                        << "zu_strchr, length " << n << ", text " << spot << ", wanted byte "
                        << v.name;
                    ASSERT_EQ(position(zu_strrchr(s, absent_byte), s),
                              position(zu_model::zu_strrchr(s, absent_byte), s))
                        << "zu_strrchr, length " << n << ", text " << spot << ", wanted byte "
                        << v.name;
                    if (v.at != SIZE_MAX)
                        s[v.at] = pattern()[v.at];
                }
            }
        }
}

testing::AssertionResult agrees(const Twin &t, std::ptrdiff_t got, std::ptrdiff_t want)
{
    if (got != want)
        return testing::AssertionFailure() << "returned " << got << ", the model " << want;
    if (const std::ptrdiff_t at = t.first_difference(); at != Twin::no_difference)
        return testing::AssertionFailure() << "byte " << at << " differs from the model's";
    return testing::AssertionSuccess();
}

// The destination offsets for a count: against the trailing guard, and a
// turning offset after the leading one.
std::vector<Spot> destination_spots(size_t count, size_t extra)
{
    return {Spot{Edge::end, 0}, Spot{Edge::start, (7 * count + extra) % widest_vector}};
}

/*
 * The source has `count + extra` bytes and no terminator; its last byte is
 * the last before the trailing guard, so with no extra bytes the count ends
 * it at the guard, and the extra bytes move its start through every offset.
 * The destination has exactly the room the result needs.
 */
TEST(EdgeTexts, StrncpyFromAnUnterminatedSource)
{
    GuardedRegion source(region_bytes);
    Twin target(region_bytes);
    for (const size_t count : text_lengths())
        for (const size_t extra : offsets()) {
            const char *src = place(source, Edge::end, pattern(), count + extra);
            for (const Spot &to : destination_spots(count, extra)) {
                target.prepare(to, count, nullptr, fill_byte);
                const char *got = zu_strncpy(target.lib, src, count);
                const char *want = zu_model::zu_strncpy(target.model, src, count);
                ASSERT_TRUE(agrees(target, position(got, target.lib), position(want, target.model)))
                    << "count " << count << ", source of " << count + extra
                    << " bytes, destination " << to;
            }
        }
}

// The same for zu_strncat after a text of a few lengths in the destination.
TEST(EdgeTexts, StrncatFromAnUnterminatedSource)
{
    GuardedRegion source(region_bytes);
    Twin target(region_bytes);
    const size_t held_sizes[] = {0, 3, 64};
    for (const size_t count : text_lengths())
        for (const size_t extra : offsets()) {
            const char *src = place(source, Edge::end, pattern(), count + extra);
            for (const size_t held : held_sizes)
                for (const Spot &to : destination_spots(count, extra)) {
                    target.prepare(to, held + count + 1, nullptr, fill_byte);
                    std::memcpy(target.lib, pattern(), held);
                    std::memcpy(target.model, pattern(), held);
                    target.lib[held] = target.model[held] = '\0';
                    const char *got = zu_strncat(target.lib, src, count);
                    const char *want = zu_model::zu_strncat(target.model, src, count);
                    ASSERT_TRUE(
                        agrees(target, position(got, target.lib), position(want, target.model)))
                        << "count " << count << ", source of " << count + extra
                        << " bytes, destination text of " << held << " bytes " << to;
                }
        }
}

/*
 * A destination of `size` bytes holding no terminator: nothing may be
 * written, and the length returned is size plus the source's. Against the
 * trailing guard nothing follows the buffer; after the leading one a
 * terminator lies one byte past it, mostly in the same chunk, and must not
 * count (one right at `size` would give the same length if it did). The
 * source starts at every offset after its page start.
 */
TEST(EdgeTexts, StrlcatWithoutATerminatorWithinSize)
{
    GuardedRegion sources(region_bytes);
    Twin target(region_bytes);
    for (const size_t size : text_lengths())
        for (const size_t offset : offsets()) {
            const char *src = write_text(sources.begin + offset, 70, "", 1);
            const Spot spots[] = {{Edge::end, 0},
                                  {Edge::start, (7 * size + offset) % widest_vector}};
            for (const Spot &to : spots) {
                target.prepare(to, size, pattern(), fill_byte);
                if (to.edge == Edge::start)
                    target.lib[size + 1] = target.model[size + 1] = '\0';
                const size_t got = zu_strlcat(target.lib, src, size);
                const size_t want = zu_model::zu_strlcat(target.model, src, size);
                ASSERT_TRUE(agrees(target, static_cast<std::ptrdiff_t>(got),
                                   static_cast<std::ptrdiff_t>(want)))
                    << "size " << size << ", destination " << to << ", source " << offset
                    << " bytes after its page start";
            }
        }
}

/*
 * One search, made three ways against the guards: the haystack terminated
 * right before the trailing guard (zu_strstr); unterminated with its last
 * byte there and len its length (zu_strnstr); and terminated, `lead` bytes
 * after the leading guard, with a far bound (zu_strnstr). The needle ends
 * at a guard too.
 */
class Searches
{
  public:
    testing::AssertionResult agree(const std::string &hay, const std::string &needle, size_t lead)
    {
        const char *x = place_text(needles, Edge::end, needle);
        const char *h = place_text(haystacks, Edge::end, hay);
        if (auto r = same("zu_strstr", h, zu_strstr(h, x), zu_model::zu_strstr(h, x)); !r)
            return r;
        h = place(haystacks, Edge::end, hay);
        const size_t len = hay.size();
        if (auto r = same("zu_strnstr, unterminated,", h, zu_strnstr(h, x, len),
                          zu_model::zu_strnstr(h, x, len));
            !r)
            return r;
        char *after_guard = haystacks.begin + lead;
        std::memcpy(after_guard, hay.c_str(), hay.size() + 1);
        h = after_guard;
        return same("zu_strnstr after the leading guard,", h, zu_strnstr(h, x, SIZE_MAX),
                    zu_model::zu_strnstr(h, x, SIZE_MAX));
    }

  private:
    static testing::AssertionResult same(const char *what, const char *h, const char *got,
                                         const char *want)
    {
        if (got == want)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << what << " found " << position(got, h) << ", the model " << position(want, h);
    }

    GuardedRegion haystacks{region_bytes};
    GuardedRegion needles{region_bytes};
};

/*
 * Needles whose filter bytes the haystack never holds: the first, the last
 * or every byte is one no pattern text has. The search passes over whole
 * blocks without a candidate and must stop at the guard.
 */
TEST(EdgeTexts, SearchesForNeedlesWithNoCandidate)
{
    Searches searches;
    const size_t needle_lengths[] = {1, 2, 3, 16, 17, 63, 64, 65, 129, 200};
    const std::string absent(1, static_cast<char>(absent_byte));
    for (const size_t m : needle_lengths) {
        const std::string needles[] = {
            absent + pattern_text(m - 1),
            pattern_text(m - 1) + absent,
            std::string(m, static_cast<char>(absent_byte)),
        };
        for (const size_t n : text_lengths())
            for (const std::string &needle : needles) {
                const std::string hay = pattern_text(n);
                ASSERT_TRUE(searches.agree(hay, needle, (n + m) % widest_vector))
                    << "haystack " << n << ", needle of " << m << " bytes, first byte "
                    << static_cast<int>(static_cast<unsigned char>(needle[0]));
            }
    }
}

// Text of period p that matches itself almost everywhere: p - 1 a's and a
// b, or only a's for p = 1.
std::string periodic(size_t p, size_t n)
{
    std::string text(n, 'a');
    for (size_t i = p - 1; p > 1 && i < n; i += p)
        text[i] = 'b';
    return text;
}

// Breaks every `every`-th byte of text from `first` on: with the other
// letter, which the text holds at other places, or with one it never holds.
struct Break {
    size_t first;
    bool foreign;
};

std::string broken(std::string text, Break b, size_t every)
{
    for (size_t i = b.first; i < text.size(); i += every)
        text[i] = b.foreign ? 'c' : text[i] == 'a' ? 'b' : 'a';
    return text;
}

/*
 * Periodic texts of period 1 ("aa...ab") to 17 (among them "abab...abc"),
 * where nearly every window is a candidate that matches for long, so that
 * the filter gives way to the two-way search: needles broken at one byte in
 * a haystack of the same period, and whole periodic needles, which the
 * two-way search walks with a memory of what matched, in a haystack broken
 * once every needle length. Either the haystack holds the needle nowhere or
 * it ends with it, the occurrence ending at the guard or at len.
 */
TEST(EdgeTexts, SearchesForPeriodicNeedles)
{
    Searches searches;
    const bool sparse = sparse_edges();
    const std::vector<size_t> periods =
        sparse ? std::vector<size_t>{1, 2, 3, 8, 17}
               : std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<size_t> needle_lengths =
        sparse ? std::vector<size_t>{3, 33, 129, 600}
               : std::vector<size_t>{2, 3, 16, 17, 33, 64, 65, 129, 256, 600};
    const size_t longest = sparse ? 1500 : zu_proof::guard_max_length;
    for (const size_t p : periods)
        for (const size_t m : needle_lengths) {
            struct Case {
                Break b;
                bool in_haystack;
            };
            const Case cases[] = {{{m - 1, false}, false}, {{m - 1, true}, false},
                                  {{m / 2, true}, false},  {{0, false}, false},
                                  {{m - 1, false}, true},  {{m - 1, true}, true}};
            for (const Case &c : cases) {
                const std::string needle =
                    c.in_haystack ? periodic(p, m) : broken(periodic(p, m), c.b, m);
                const size_t hay_lengths[] = {m - 1, m, m + p + 1, longest};
                for (const size_t n : hay_lengths)
                    for (const bool ends_with_needle : {false, true}) {
                        std::string hay = periodic(p, n);
                        if (c.in_haystack)
                            hay = broken(hay, c.b, m);
                        if (ends_with_needle && n >= m)
                            hay.replace(n - m, m, needle);
                        ASSERT_TRUE(searches.agree(hay, needle, (n + p) % widest_vector))
                            << "period " << p << ", needle of " << m << " bytes, "
                            << (c.in_haystack ? "haystack broken from byte " : "needle broken at ")
                            << c.b.first << (c.b.foreign ? " by a foreign byte" : "")
                            << ", haystack " << n
                            << (ends_with_needle ? " ending with the needle" : "");
                    }
            }
        }
}

// A MiB into a long text the AVX-512 scans hand the rest to their 32-byte
// loops (far_scan in lib/fast.h); around that point the text ends, or holds
// its first or last match, at every offset of the loops' blocks.
constexpr size_t hand_over = size_t{1} << 20;

struct LongText {
    GuardedRegion region{hand_over + 8192};
    char *text;

    explicit LongText(size_t skew) : text(region.begin + skew)
    {
        const std::string filler = pattern_text(region.size - skew - 1);
        std::memcpy(text, filler.data(), filler.size() + 1);
    }
};

std::vector<size_t> around_hand_over()
{
    std::vector<size_t> near;
    if (sparse_edges()) {
        const size_t past[] = {0, 1, 63, 64, 255, 256, 257, 511};
        for (const size_t d : past)
            near.push_back(hand_over + d);
        return near;
    }
    add_range(near, hand_over - 8, hand_over + 520);
    return near;
}

std::vector<size_t> long_text_skews()
{
    return sparse_edges() ? std::vector<size_t>{5} : std::vector<size_t>{0, 63};
}

TEST(EdgeTexts, LongTextsAcrossTheHandOver)
{
    const char wanted = static_cast<char>(absent_byte);
    const int c = absent_byte; // as a character value, 1..255
    for (const size_t skew : long_text_skews()) {
        LongText t(skew);
        for (const size_t at : around_hand_over()) {
            const char kept = t.text[at];
            t.text[at] = '\0';
            ASSERT_EQ(zu_strlen(t.text), at) << "terminator at " << at << ", skew " << skew;
            ASSERT_EQ(position(zu_strchr(t.text, c), t.text), -1) << "length " << at;
            ASSERT_EQ(position(zu_strrchr(t.text, c), t.text), -1) << "length " << at;
            t.text[at] = kept;
        }
        // The text ends past every place a match is put; the last match
        // before the hand-over must be carried across it.
        const size_t length = hand_over + 1024;
        t.text[length] = '\0';
        t.text[length + 1] = wanted; // after the terminator: never a match
        t.text[100] = wanted;
        ASSERT_EQ(position(zu_strrchr(t.text, c), t.text), 100) << "skew " << skew;
        for (const size_t at : around_hand_over()) {
            const char kept = t.text[at];
            t.text[at] = wanted;
            ASSERT_EQ(position(zu_strchr(t.text + 101, c), t.text), at) << "match at " << at;
            ASSERT_EQ(position(zu_strrchr(t.text, c), t.text), at) << "match at " << at;
            t.text[at] = kept;
        }
    }
}

TEST(EdgeTexts, LongComparisonsAcrossTheHandOver)
{
    for (const size_t skew : long_text_skews()) {
        // The same pattern in both, the second at another offset.
        LongText t(skew);
        LongText u((skew + 29) % widest_vector);
        for (const size_t at : around_hand_over()) {
            const char kept = u.text[at];
            u.text[at] = static_cast<char>(kept + 1);
            const int want = static_cast<signed char>(kept) - static_cast<signed char>(u.text[at]);
            ASSERT_EQ(zu_strcmp(t.text, u.text), want) << "difference at " << at;
            ASSERT_EQ(zu_strcmp(u.text, t.text), -want) << "difference at " << at;
            const auto n = static_cast<uint32_t>(at);
            ASSERT_EQ(zu_strncmp(t.text, u.text, n + 1), want) << "difference at " << at;
            ASSERT_EQ(zu_strncmp(t.text, u.text, n), 0) << "difference at " << at;
            u.text[at] = kept;
        }
    }
}

TEST(EdgeTexts, LongCopiesAcrossTheHandOver)
{
    GuardedRegion target(hand_over + 8192);
    char *const dst = target.begin + 1; // off the source's alignment
    const size_t room = target.size - 1;
    // dst must start with `want` and go on with the fill.
    const auto holds = [&](const std::string &want) {
        return std::memcmp(dst, want.data(), want.size()) == 0 && dst[want.size()] == fill_byte;
    };
    for (const size_t skew : long_text_skews()) {
        LongText t(skew);
        for (const size_t at : around_hand_over()) {
            const char kept = t.text[at];
            t.text[at] = '\0';
            const std::string text(t.text, at);
            const std::string text_z = text + '\0';
            std::memset(dst, fill_byte, room);
            ASSERT_EQ(zu_strcpy(dst, t.text), dst);
            ASSERT_TRUE(holds(text_z)) << "strcpy, length " << at << ", skew " << skew;
            ASSERT_EQ(zu_strncpy(dst, t.text, at + 3), dst);
            ASSERT_TRUE(holds(text_z + std::string(2, '\0')))
                << "strncpy, length " << at << ", skew " << skew;
            std::memset(dst, fill_byte, at + 8);
            ASSERT_EQ(zu_strncpy(dst, t.text, at - 5), dst);
            ASSERT_TRUE(holds(text.substr(0, at - 5))) << "strncpy, bound " << at - 5;
            std::memcpy(dst, "ab", 3);
            ASSERT_EQ(zu_strcat(dst, t.text), dst);
            ASSERT_TRUE(holds("ab" + text_z)) << "strcat, length " << at << ", skew " << skew;
            std::memcpy(dst, "ab", 3);
            ASSERT_EQ(zu_strlcat(dst, t.text, at + 3), at + 2);
            ASSERT_TRUE(holds("ab" + text_z)) << "strlcat, length " << at << ", skew " << skew;
            t.text[at] = kept;
        }
    }
}

// The substring search hands over where its scan ends a MiB of blocks, a
// vector or two past hand_over: matches that start before that place, span
// it and start after it; a near miss, whose candidate fails past it; and a
// text that ends around it, right after a needle's first bytes.
TEST(EdgeTexts, LongSearchesAcrossTheHandOver)
{
    const std::string needle = "\xC8\xC9\xCA\xCB\xCC\xCD"; // no byte of the pattern
    const size_t n = needle.size();
    std::vector<size_t> near;
    if (sparse_edges())
        near = {hand_over - 3, hand_over, hand_over + 63, hand_over + 64, hand_over + 127};
    else
        add_range(near, hand_over - 8, hand_over + 136);
    for (const size_t skew : long_text_skews()) {
        LongText t(skew);
        const std::string saved(t.text + hand_over - 8, 256);
        const auto restore = [&] { std::memcpy(t.text + hand_over - 8, saved.data(), 256); };
        for (const size_t at : near) {
            std::memcpy(t.text + at, needle.data(), n);
            ASSERT_EQ(position(zu_strstr(t.text, needle.c_str()), t.text), at) << "match at " << at;
            ASSERT_EQ(position(zu_strnstr(t.text, needle.c_str(), at + n), t.text), at)
                << "match at " << at;
            ASSERT_EQ(position(zu_strnstr(t.text, needle.c_str(), at + n - 1), t.text), -1)
                << "match at " << at << ", bound one short";
            t.text[at + n - 1] = 'x';
            ASSERT_EQ(position(zu_strstr(t.text, needle.c_str()), t.text), -1)
                << "near miss at " << at;
            t.text[at + n - 1] = '\0';
            ASSERT_EQ(position(zu_strstr(t.text, needle.c_str()), t.text), -1)
                << "text ending at " << at + n - 1;
            restore();
        }
    }
}

} // namespace
