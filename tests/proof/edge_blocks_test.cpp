// SPDX-License-Identifier: MIT
// The block routines where their vector versions are most likely to slip:
// operands at every offset from a guard within the widest vector, each
// operand on its own side; searches and comparisons with a far bound whose
// answer sits anywhere in the last page they may read; overlapping moves at
// every shift around the short-copy sizes; and blocks around the sizes where
// the copies and the fill change to streaming stores.
#include "edge.h"
#include "harness.h"
#include "model.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using zu_proof::add_range;
using zu_proof::both_edges;
using zu_proof::Edge;
using zu_proof::GuardedRegion;
using zu_proof::position;
using zu_proof::sparse_edges;
using zu_proof::Spot;
using zu_proof::spot_in;
using zu_proof::Twin;

namespace
{

constexpr size_t region_bytes = 8192;

// Pattern bytes are 1..127: this one is in no block. A block byte with its
// high bit flipped is in none either, and compares as negative.
constexpr unsigned char stop_byte = 0xC8;
constexpr char fill_byte = '~';

// Every length up to a few rounds of the widest loop, then both sides of
// the larger powers of two; in the sparse plan the lengths around the vector
// widths.
const std::vector<size_t> &grid_lengths()
{
    static const std::vector<size_t> lengths = [] {
        std::vector<size_t> v;
        if (sparse_edges()) {
            add_range(v, 0, 34);
            const size_t powers[] = {64, 128, 256};
            for (const size_t power : powers)
                add_range(v, power - 1, power + 1);
            v.insert(v.end(), {300, 512, 1024, 4096});
            return v;
        }
        add_range(v, 0, 300);
        const size_t powers[] = {512, 1024};
        for (const size_t power : powers)
            add_range(v, power - 1, power + 1);
        v.insert(v.end(), {4095, 4096});
        return v;
    }();
    return lengths;
}

const std::vector<size_t> &slacks()
{
    static const std::vector<size_t> values = [] {
        std::vector<size_t> v;
        if (sparse_edges())
            v = {0, 1, 3, 8, 15, 16, 31, 32, 33, 63};
        else
            add_range(v, 0, zu_proof::widest_vector - 1);
        return v;
    }();
    return values;
}

// Enough pattern bytes for a region and for two pages of the far blocks.
const char *pattern()
{
    static const std::string bytes =
        zu_proof::pattern_text(2 * std::max(region_bytes, zu_proof::page_size()));
    return bytes.data();
}

testing::AssertionResult agrees(const Twin &t, const void *got, const void *want)
{
    if (position(got, t.lib) != position(want, t.model))
        return testing::AssertionFailure() << "returned offset " << position(got, t.lib)
                                           << ", the model " << position(want, t.model);
    if (const std::ptrdiff_t at = t.first_difference(); at != Twin::no_difference)
        return testing::AssertionFailure() << "byte " << at << " differs from the model's";
    return testing::AssertionSuccess();
}

// Runs `run(spot, length)` for one operand at every spot and length of the
// grid; stops at the first failure and says where it was.
template <class Run> testing::AssertionResult each_spot(Run &&run)
{
    for (const Edge edge : both_edges)
        for (const size_t n : grid_lengths())
            for (const size_t slack : slacks()) {
                const Spot spot{edge, slack};
                if (testing::AssertionResult r = run(spot, n); !r)
                    return r << " (block " << spot << ", length " << n << ")";
            }
    return testing::AssertionSuccess();
}

/*
 * The second operand's offsets from its guard, for a first one at `slack`:
 * eight of the 64, whose distances from the first differ modulo 8, turning
 * with the length, so that every pair of offsets meets within any 64
 * consecutive lengths. The routines' loops depend on each operand's offset
 * and on the skew between the two, not on every pair at every length.
 */
std::vector<size_t> partner_slacks(size_t n, size_t slack)
{
    std::vector<size_t> partners;
    for (size_t j = 0; j < 8; ++j)
        partners.push_back((slack + 7 * n + 9 * j) % zu_proof::widest_vector);
    return partners;
}

// Runs `run(first, second, length)` for two operands, each against either
// guard, so that one may end at the trailing guard while the other starts
// at the leading one.
template <class Run> testing::AssertionResult each_pair(Run &&run)
{
    for (const Edge first_edge : both_edges)
        for (const Edge second_edge : both_edges)
            for (const size_t n : grid_lengths())
                for (const size_t s1 : slacks())
                    for (const size_t s2 : partner_slacks(n, s1)) {
                        const Spot first{first_edge, s1}, second{second_edge, s2};
                        if (testing::AssertionResult r = run(first, second, n); !r)
                            return r << " (source or first block " << first
                                     << ", destination or second block " << second << ", length "
                                     << n << ")";
                    }
    return testing::AssertionSuccess();
}

struct CopyRoutine {
    const char *name;
    void *(*lib)(void *, const void *, size_t);
    void *(*model)(void *, const void *, size_t);
};

const CopyRoutine copies[] = {{"zu_memcpy", zu_memcpy, zu_model::zu_memcpy},
                              {"zu_memmove", zu_memmove, zu_model::zu_memmove}};

TEST(EdgeBlocks, CopiesAtEveryOffsetFromTheGuards)
{
    GuardedRegion source(region_bytes);
    Twin target(region_bytes);
    EXPECT_TRUE(each_pair([&](Spot from, Spot to, size_t n) {
        char *src = spot_in(source, from, n);
        std::memcpy(src, pattern(), n);
        for (const CopyRoutine &copy : copies) {
            target.prepare(to, n, nullptr, fill_byte);
            const void *got = copy.lib(target.lib, src, n);
            const void *want = copy.model(target.model, src, n);
            if (testing::AssertionResult r = agrees(target, got, want); !r)
                return r << " in " << copy.name;
        }
        return testing::AssertionSuccess();
    }));
}

TEST(EdgeBlocks, MemccpyAtEveryOffsetFromTheGuards)
{
    Twin source(region_bytes);
    Twin target(region_bytes);
    EXPECT_TRUE(each_pair([&](Spot from, Spot to, size_t n) {
        // The stop byte all around the source: seen there, it would end the
        // copy early.
        char *src = source.prepare(from, n, pattern(), static_cast<char>(stop_byte));
        // First with no stop byte, so that all n bytes are read, then with
        // the stop byte last.
        for (const bool stop_last : {false, true}) {
            if (stop_last && n > 0)
                src[n - 1] = static_cast<char>(stop_byte);
            target.prepare(to, n, nullptr, fill_byte);
            const void *got = zu_memccpy(target.lib, src, stop_byte, n);
            const void *want = zu_model::zu_memccpy(target.model, src, stop_byte, n);
            if (testing::AssertionResult r = agrees(target, got, want); !r)
                return r << (stop_last ? " with the stop byte last" : " with no stop byte");
        }
        return testing::AssertionSuccess();
    }));
}

TEST(EdgeBlocks, FillsAtEveryOffsetFromTheGuards)
{
    Twin target(region_bytes);
    EXPECT_TRUE(each_spot([&](Spot spot, size_t n) {
        target.prepare(spot, n, pattern(), fill_byte);
        const void *got = zu_memset(target.lib, 0x1C9, n);
        const void *want = zu_model::zu_memset(target.model, 0x1C9, n);
        if (testing::AssertionResult r = agrees(target, got, want); !r)
            return r << " in zu_memset";
        target.prepare(spot, n, pattern(), fill_byte);
        zu_bzero(target.lib, n);
        zu_model::zu_bzero(target.model, n);
        if (testing::AssertionResult r = agrees(target, target.lib, target.model); !r)
            return r << " in zu_bzero";
        return testing::AssertionSuccess();
    }));
}

TEST(EdgeBlocks, MemchrAtEveryOffsetFromTheGuards)
{
    Twin block(region_bytes);
    EXPECT_TRUE(each_spot([&](Spot spot, size_t n) {
        // The wanted byte all around the block: found there, it would be
        // a byte the block does not hold.
        char *b = block.prepare(spot, n, pattern(), static_cast<char>(stop_byte));
        struct Search {
            int value;
            bool last_is_wanted;
        };
        const Search searches[] = {
            {stop_byte, false}, {stop_byte, true}, {stop_byte - 0x100, true}};
        for (const Search &s : searches) {
            if (n > 0)
                b[n - 1] = s.last_is_wanted ? static_cast<char>(stop_byte) : pattern()[n - 1];
            const std::ptrdiff_t got = position(zu_memchr(b, s.value, n), b);
            const std::ptrdiff_t want = position(zu_model::zu_memchr(b, s.value, n), b);
            if (got != want)
                return testing::AssertionFailure()
                       << "found at " << got << ", the model at " << want << " (value " << s.value
                       << (s.last_is_wanted ? ", last byte wanted)" : ", not in the block)");
        }
        return testing::AssertionSuccess();
    }));
}

TEST(EdgeBlocks, MemcmpAtEveryOffsetFromTheGuards)
{
    Twin firsts(region_bytes);
    Twin seconds(region_bytes);
    EXPECT_TRUE(each_pair([&](Spot first, Spot second, size_t n) {
        // Different bytes around the two blocks: compared, they would make
        // equal blocks differ.
        const char *b1 = firsts.prepare(first, n, pattern(), 'x');
        char *b2 = seconds.prepare(second, n, pattern(), 'y');
        for (const bool last_differs : {false, true}) {
            if (last_differs && n > 0)
                b2[n - 1] = static_cast<char>(b2[n - 1] ^ 0x80);
            const int got[] = {zu_memcmp(b1, b2, n), zu_memcmp(b2, b1, n)};
            const int want[] = {zu_model::zu_memcmp(b1, b2, n), zu_model::zu_memcmp(b2, b1, n)};
            if (got[0] != want[0] || got[1] != want[1])
                return testing::AssertionFailure()
                       << "results " << got[0] << " and " << got[1] << ", the model " << want[0]
                       << " and " << want[1] << (last_differs ? " (last byte differs)" : "");
        }
        return testing::AssertionSuccess();
    }));
}

/*
 * Blocks for a bound far past their end, whose answer (the byte found, the
 * first difference) is byte k: the block starts `offset` bytes into a page
 * and the page holding byte k is the last readable one. A single page when
 * the answer lies in the block's first page, else two; the pages before
 * and after are guards, so reading anything past the answer's page, or
 * before the block's first page, faults.
 */
class FarBlocks
{
  public:
    // Pattern bytes from the block's start, `before` in the bytes of its
    // first page that precede it.
    void fill(size_t offset, char before)
    {
        for (GuardedRegion *r : {&one_page, &two_pages}) {
            std::memset(r->begin, before, offset);
            std::memcpy(r->begin + offset, pattern(), r->size - offset);
        }
    }

    char *block(size_t offset, size_t k)
    {
        return (offset + k < page ? one_page : two_pages).begin + offset;
    }

    // Whether byte k of a block at offset lies in one of the two pages.
    bool fits(size_t offset, size_t k) const
    {
        return offset + k < 2 * page;
    }

    GuardedRegion one_page{1};
    const size_t page = one_page.size;
    GuardedRegion two_pages{2 * page};
};

// Block starts near either end of a page: the answer then lies in the
// block's first page or in the next one.
std::vector<size_t> far_offsets(size_t page)
{
    std::vector<size_t> v;
    if (sparse_edges()) {
        v = {0, 1, 31, 32, 63, page - 64, page - 33, page - 1};
        return v;
    }
    add_range(v, 0, zu_proof::widest_vector - 1);
    add_range(v, page - zu_proof::widest_vector, page - 1);
    return v;
}

// Every answer in the first rounds of the widest loop, then a stride over
// two pages: as many answers whatever the page size, and an odd stride, so
// that they fall at every offset within a vector.
std::vector<size_t> answer_positions(size_t page)
{
    std::vector<size_t> v;
    const size_t dense = sparse_edges() ? 70 : 300;
    const size_t spread = sparse_edges() ? 20 : 134;
    const size_t stride = 2 * page / spread | 1;
    add_range(v, 0, dense);
    for (size_t k = dense + stride; k < 2 * page; k += stride)
        v.push_back(k);
    return v;
}

TEST(EdgeBlocks, MemchrWithAFarBoundStopsAtItsByte)
{
    FarBlocks blocks;
    for (const size_t offset : far_offsets(blocks.page)) {
        // The wanted byte fills the page before the block too.
        blocks.fill(offset, static_cast<char>(stop_byte));
        for (const size_t k : answer_positions(blocks.page)) {
            if (!blocks.fits(offset, k))
                break;
            char *b = blocks.block(offset, k);
            b[k] = static_cast<char>(stop_byte);
            // The value's high bits do not count.
            const struct {
                int value;
                size_t bound;
            } searches[] = {{stop_byte, SIZE_MAX},
                            {stop_byte - 0x100, SIZE_MAX - 1},
                            {stop_byte, k + 2},
                            {stop_byte, k + 64}};
            for (const auto &s : searches)
                ASSERT_EQ(position(zu_memchr(b, s.value, s.bound), b),
                          position(zu_model::zu_memchr(b, s.value, s.bound), b))
                    << "block " << offset << " bytes into its page, byte at " << k << ", bound "
                    << s.bound;
            b[k] = pattern()[k];
        }
    }
}

TEST(EdgeBlocks, MemcmpWithAFarBoundStopsAtTheDifference)
{
    FarBlocks firsts;
    FarBlocks seconds;
    const size_t page = firsts.page;
    // The second block near its page start, inside a vector, or near its
    // page end, so that either block may be the first to reach a page end.
    const size_t second_offsets[] = {0, 33, page - 40};
    for (const size_t first_offset : far_offsets(page))
        for (const size_t second_offset : second_offsets) {
            firsts.fill(first_offset, 'x');
            seconds.fill(second_offset, 'y');
            for (const size_t k : answer_positions(page)) {
                if (!firsts.fits(first_offset, k) || !seconds.fits(second_offset, k))
                    break;
                const char *b1 = firsts.block(first_offset, k);
                char *b2 = seconds.block(second_offset, k);
                b2[k] = static_cast<char>(b2[k] ^ 0x80);
                for (const size_t bound : {SIZE_MAX, SIZE_MAX - 1}) {
                    ASSERT_EQ(zu_memcmp(b1, b2, bound), zu_model::zu_memcmp(b1, b2, bound))
                        << "blocks " << first_offset << " and " << second_offset
                        << " bytes into their pages, difference at " << k << ", bound " << bound;
                    ASSERT_EQ(zu_memcmp(b2, b1, bound), zu_model::zu_memcmp(b2, b1, bound))
                        << "blocks " << second_offset << " and " << first_offset
                        << " bytes into their pages, difference at " << k << ", bound " << bound;
                }
                b2[k] = static_cast<char>(b2[k] ^ 0x80);
            }
        }
}

// Lengths on both sides of the vector widths and of the sizes where the
// short copies (up to 128 or 256 bytes) give way to the loops.
const std::vector<size_t> &overlap_lengths()
{
    static const std::vector<size_t> lengths = [] {
        std::vector<size_t> v = {0, 1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65};
        const size_t powers[] = {128, 256, 512};
        for (const size_t power : powers)
            add_range(v, power - 1, power + 1);
        v.insert(v.end(), {191, 300, 1000, 4000});
        return v;
    }();
    return lengths;
}

// Every shift up to 300 either way; in the sparse plan the short ones and a
// stride.
const std::vector<std::ptrdiff_t> &shifts()
{
    static const std::vector<std::ptrdiff_t> values = [] {
        std::vector<std::ptrdiff_t> v;
        const std::ptrdiff_t dense = sparse_edges() ? 33 : 300;
        for (std::ptrdiff_t s = -300; s <= 300; ++s)
            if ((-dense <= s && s <= dense) || s % 37 == 0)
                v.push_back(s);
        return v;
    }();
    return values;
}

size_t magnitude(std::ptrdiff_t shift)
{
    return static_cast<size_t>(shift < 0 ? -shift : shift);
}

/*
 * One stretch of n + |shift| pattern bytes against a guard holds both
 * blocks: the source at its start and the destination `shift` bytes on, or
 * the other way round for a negative shift.
 */
struct Overlap {
    size_t src_at;
    size_t dst_at;
    size_t span;
};

Overlap overlap(size_t n, std::ptrdiff_t shift)
{
    const size_t gap = magnitude(shift);
    return shift < 0 ? Overlap{gap, 0, n + gap} : Overlap{0, gap, n + gap};
}

// The places of the stop byte in the source: none, the ends, and both sides
// of where the destination starts, past which a forward copy reads bytes it
// has written.
std::vector<size_t> stop_places(size_t n, std::ptrdiff_t shift)
{
    std::vector<size_t> places = {SIZE_MAX, 0, n / 2, n - 1};
    const size_t gap = magnitude(shift);
    if (gap > 0)
        places.insert(places.end(), {gap - 1, gap});
    std::erase_if(places, [n](size_t at) { return at != SIZE_MAX && at >= n; });
    return places;
}

TEST(EdgeBlocks, OverlappingMovesAndCopies)
{
    Twin stretch(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : overlap_lengths())
            for (const std::ptrdiff_t shift : shifts()) {
                const Overlap o = overlap(n, shift);
                const Spot spot{edge, 0};
                for (const CopyRoutine &copy : copies) {
                    stretch.prepare(spot, o.span, pattern(), fill_byte);
                    const void *got = copy.lib(stretch.lib + o.dst_at, stretch.lib + o.src_at, n);
                    const void *want =
                        copy.model(stretch.model + o.dst_at, stretch.model + o.src_at, n);
                    ASSERT_TRUE(agrees(stretch, got, want))
                        << copy.name << ", stretch " << zu_proof::edge_name(edge) << ", length "
                        << n << ", shift " << shift;
                }
                for (const size_t stop_at : stop_places(n, shift)) {
                    stretch.prepare(spot, o.span, pattern(), fill_byte);
                    if (stop_at != SIZE_MAX)
                        stretch.lib[o.src_at + stop_at] = stretch.model[o.src_at + stop_at] =
                            static_cast<char>(stop_byte);
                    const void *got =
                        zu_memccpy(stretch.lib + o.dst_at, stretch.lib + o.src_at, stop_byte, n);
                    const void *want = zu_model::zu_memccpy(stretch.model + o.dst_at,
                                                            stretch.model + o.src_at, stop_byte, n);
                    ASSERT_TRUE(agrees(stretch, got, want))
                        << "zu_memccpy, stretch " << zu_proof::edge_name(edge) << ", length " << n
                        << ", shift " << shift << ", stop byte at "
                        << (stop_at == SIZE_MAX ? std::string("none") : std::to_string(stop_at));
                }
            }
}

// Where the copies change to streaming stores, and the fill, which only
// writes, at four times that.
constexpr size_t copy_streaming_size = size_t{8} << 20;
constexpr size_t fill_streaming_size = 4 * copy_streaming_size;

struct LargeCopy {
    size_t n;
    Spot from;
    Spot to;
};

TEST(EdgeBlocks, CopiesAroundTheStreamingSize)
{
    if (sparse_edges())
        GTEST_SKIP() << "the exact byte loops have no streaming stores";
    const size_t most = copy_streaming_size + 64;
    GuardedRegion source(most + zu_proof::widest_vector);
    Twin target(most + zu_proof::widest_vector);
    const std::string bytes = zu_proof::pattern_text(most);
    const LargeCopy cases[] = {
        {copy_streaming_size - 1, {Edge::end, 0}, {Edge::start, 0}},
        {copy_streaming_size, {Edge::start, 1}, {Edge::end, 0}},
        {copy_streaming_size, {Edge::end, 0}, {Edge::start, 35}},
        {copy_streaming_size + 1, {Edge::start, 7}, {Edge::end, 3}},
        {copy_streaming_size + 64, {Edge::end, 0}, {Edge::start, 0}},
    };
    for (const LargeCopy &c : cases) {
        char *src = spot_in(source, c.from, c.n);
        std::memcpy(src, bytes.data(), c.n);
        for (const CopyRoutine &copy : copies) {
            target.prepare(c.to, c.n, nullptr, fill_byte);
            const void *got = copy.lib(target.lib, src, c.n);
            const void *want = copy.model(target.model, src, c.n);
            ASSERT_TRUE(agrees(target, got, want)) << copy.name << ", length " << c.n << ", source "
                                                   << c.from << ", destination " << c.to;
        }
    }
}

TEST(EdgeBlocks, OverlappingCopiesAroundTheStreamingSize)
{
    if (sparse_edges())
        GTEST_SKIP() << "the exact byte loops have no streaming stores";
    // Apart by more than a page, so that the loops meet the overlap only
    // after their first page.
    constexpr size_t far_gap = 4096 + 7;
    constexpr auto far_shift = static_cast<std::ptrdiff_t>(far_gap);
    Twin stretch(copy_streaming_size + 1 + far_gap);
    const struct {
        size_t n;
        std::ptrdiff_t shift;
    } cases[] = {{copy_streaming_size, 1},         {copy_streaming_size, -1},
                 {copy_streaming_size + 1, 100},   {copy_streaming_size, -64},
                 {copy_streaming_size, far_shift}, {copy_streaming_size + 1, -far_shift}};
    const std::string bytes = zu_proof::pattern_text(copy_streaming_size + 1 + far_gap);
    for (const auto &c : cases) {
        const Overlap o = overlap(c.n, c.shift);
        for (const CopyRoutine &copy : copies) {
            stretch.prepare(Spot{Edge::end, 0}, o.span, bytes.data(), fill_byte);
            const void *got = copy.lib(stretch.lib + o.dst_at, stretch.lib + o.src_at, c.n);
            const void *want = copy.model(stretch.model + o.dst_at, stretch.model + o.src_at, c.n);
            ASSERT_TRUE(agrees(stretch, got, want))
                << copy.name << ", length " << c.n << ", shift " << c.shift;
        }
    }
}

TEST(EdgeBlocks, FillsAroundTheStreamingSize)
{
    if (sparse_edges())
        GTEST_SKIP() << "the exact byte loops have no streaming stores";
    Twin target(fill_streaming_size + 1 + zu_proof::widest_vector);
    const struct {
        size_t n;
        Spot spot;
    } cases[] = {{fill_streaming_size - 1, {Edge::start, 5}},
                 {fill_streaming_size, {Edge::end, 0}},
                 {fill_streaming_size, {Edge::start, 33}},
                 {fill_streaming_size + 1, {Edge::end, 9}}};
    for (const auto &c : cases) {
        target.prepare(c.spot, c.n, nullptr, fill_byte);
        const void *got = zu_memset(target.lib, 0x1C9, c.n);
        const void *want = zu_model::zu_memset(target.model, 0x1C9, c.n);
        ASSERT_TRUE(agrees(target, got, want)) << "length " << c.n << ", block " << c.spot;
    }
}

} // namespace
