// SPDX-License-Identifier: MIT
// Block, output and list routines with their inputs against an inaccessible
// page, on either side, for every length the guard tests walk. Searches that
// find their byte and comparisons that find a difference inside the block
// also run with a bound near SIZE_MAX: they must stop where the answer is.
#include "capture.h"
#include "harness.h"
#include "model.h"
#include "zu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

using zu_proof::both_edges;
using zu_proof::Edge;
using zu_proof::edge_name;
using zu_proof::guard_lengths;
using zu_proof::GuardedRegion;
using zu_proof::pattern_text;
using zu_proof::place;
using zu_proof::place_text;
using zu_proof::position;

namespace
{

// Memmove asks for the most room, one stretch of n + 64 bytes, so the longest guard length plus 64
// must fit in this size.
constexpr size_t region_bytes = 8192;

// Pattern texts hold only 1..127: this byte is in none of them.
constexpr unsigned char stop_byte = 0xC8;

// A bound far past the block, for an answer found inside it; an empty block
// holds no answer, so it keeps its own length.
size_t far_bound(size_t n, size_t bound)
{
    // With n = 5 the routine gets the huge bound and has to stop by itself at index 4. With n = 0
    // the same bound would send it straight over the edge, since no byte could end the walk.
    return n == 0 ? 0 : bound;
}

// Works on its own copy and keeps the length, so the result fits wherever the original did. An
// empty string comes back unchanged because back() needs at least one byte.
std::string with_last(std::string bytes, unsigned char last)
{
    if (!bytes.empty())
        bytes.back() = static_cast<char>(last);
    return bytes;
}

// A writable block against the edge and the same bytes for the model.
struct Destination {
    // Points into the guarded region, which owns the memory. A later block placed against the same
    // edge reuses those bytes, so compare this one before placing the next.
    char *lib;
    // Its size is also the number of bytes read back from `lib`, so it must keep the length it was
    // made with.
    std::string model;
};

// Both copies start from the same bytes, so a byte the routine should have left alone is compared
// as strictly as one it should have written.
Destination destination(GuardedRegion &region, Edge edge, const std::string &initial)
{
    return Destination{place(region, edge, initial), initial};
}

// The length comes from the model's copy because the block has no terminator and may hold zero
// bytes, as it does after zu_bzero.
std::string lib_bytes(const Destination &d)
{
    return std::string(d.lib, d.model.size());
}

TEST(GuardedBlocks, MemsetAndBzero)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            Destination filled = destination(region, edge, pattern_text(n));
            // The fill value is wider than a byte: 0x1C9 converted to unsigned char is 0xC9. High
            // bits that leaked into a widened fill pattern would show up in the comparison.
            const void *got = zu_memset(filled.lib, 0x1C9, n);
            const void *want = zu_model::zu_memset(filled.model.data(), 0x1C9, n);
            // The two results point into different buffers, so each is compared as a place
            // relative to its own start.
            ASSERT_EQ(position(got, filled.lib), position(want, filled.model.data()));
            ASSERT_EQ(lib_bytes(filled), filled.model) << edge_name(edge) << ", length " << n;

            // The pattern is laid down afresh: its bytes are all nonzero, so one that zu_bzero
            // skips stays visible.
            Destination cleared = destination(region, edge, pattern_text(n));
            zu_bzero(cleared.lib, n);
            zu_model::zu_bzero(cleared.model.data(), n);
            ASSERT_EQ(lib_bytes(cleared), cleared.model) << edge_name(edge) << ", length " << n;
        }
}

TEST(GuardedBlocks, Memcpy)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // The library and the model read the same source. Only the destinations are separate,
            // since those are what gets written.
            const char *src = place(source, edge, pattern_text(n));
            Destination dst = destination(target, edge, std::string(n, '~'));
            const void *got = zu_memcpy(dst.lib, src, n);
            const void *want = zu_model::zu_memcpy(dst.model.data(), src, n);
            ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()));
            ASSERT_EQ(lib_bytes(dst), dst.model) << edge_name(edge) << ", length " << n;
        }
}

struct MemccpyCase {
    std::string src;
    int stop;
    // May exceed the size of `src` only when `src` holds the stop byte; otherwise the copy would
    // have nothing to end it before the guard.
    size_t len;
};

TEST(GuardedBlocks, Memccpy)
{
    GuardedRegion source(region_bytes);
    GuardedRegion target(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            // The stop byte sits at index n - 1, so finding it takes a read of the whole block, up
            // to the guard. For n = 0 there is no stop byte at all.
            const std::string stop_last = with_last(pattern_text(n), stop_byte);
            // stop_byte + 0x100 is 0x1C8, whose low byte is again 0xC8. It covers a stop value
            // that matches only after conversion to unsigned char.
            const MemccpyCase cases[] = {
                {pattern_text(n), stop_byte, n}, // no stop byte: all n bytes, absent
                {stop_last, stop_byte, n},
                {stop_last, stop_byte + 0x100, n},
                {stop_last, stop_byte, far_bound(n, SIZE_MAX)}, // the stop byte ends the copy
            };
            for (const MemccpyCase &c : cases) {
                const char *src = place(source, edge, c.src);
                // The target has n bytes even when the bound is SIZE_MAX, so with the guard behind
                // it a copy that runs past the stop byte faults on the write as well as on the
                // read.
                Destination dst = destination(target, edge, std::string(n, '~'));
                const void *got = zu_memccpy(dst.lib, src, c.stop, c.len);
                const void *want = zu_model::zu_memccpy(dst.model.data(), src, c.stop, c.len);
                ASSERT_EQ(position(got, dst.lib), position(want, dst.model.data()))
                    << edge_name(edge) << ", length " << n << ", bound " << c.len;
                ASSERT_EQ(lib_bytes(dst), dst.model)
                    << edge_name(edge) << ", length " << n << ", bound " << c.len;
            }
        }
}

// Source and destination `shift` bytes apart inside one stretch of n + shift
// bytes against the edge; the destination lies above the source when
// `upward`, which makes the copy run from the last byte down.
struct Overlap {
    size_t shift;
    bool upward;
};

TEST(GuardedBlocks, Memmove)
{
    GuardedRegion region(region_bytes);
    GuardedRegion other(region_bytes);
    // Shifts of 1 and 7 are smaller than an eight-byte word, so neighbouring words overlap. A
    // shift of 64 overlaps only for lengths above 64; shorter blocks lie clear of each other in
    // the same stretch.
    const Overlap overlaps[] = {{1, false}, {1, true}, {7, false}, {7, true}, {64, true}};
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            for (const Overlap &o : overlaps) {
                Destination stretch = destination(region, edge, pattern_text(n + o.shift));
                // For n = 10 and shift 7 the stretch has 17 bytes. Upward, bytes 0 to 9 go to 7 to
                // 16, and an ascending copy would overwrite 7 to 9 before reading them. Downward,
                // bytes 7 to 16 go to 0 to 9.
                const size_t dst_at = o.upward ? o.shift : 0;
                const size_t src_at = o.upward ? 0 : o.shift;
                const void *got = zu_memmove(stretch.lib + dst_at, stretch.lib + src_at, n);
                const void *want = zu_model::zu_memmove(stretch.model.data() + dst_at,
                                                        stretch.model.data() + src_at, n);
                ASSERT_EQ(position(got, stretch.lib), position(want, stretch.model.data()));
                // The whole stretch is compared, so the `shift` bytes outside the destination must
                // still hold their old values.
                ASSERT_EQ(lib_bytes(stretch), stretch.model)
                    << edge_name(edge) << ", length " << n << ", shift " << o.shift
                    << (o.upward ? " up" : " down");
            }
            // In an overlapping stretch only one of the two blocks touches the guard. With two
            // regions, source and destination both end, or both begin, right at it.
            const char *src = place(other, edge, pattern_text(n));
            Destination apart = destination(region, edge, std::string(n, '~'));
            zu_memmove(apart.lib, src, n);
            zu_model::zu_memmove(apart.model.data(), src, n);
            ASSERT_EQ(lib_bytes(apart), apart.model) << edge_name(edge) << ", length " << n;
        }
}

TEST(GuardedBlocks, Memchr)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            struct Search {
                std::string block;
                int value;
                size_t len;
            };
            const std::string last = with_last(pattern_text(n), stop_byte);
            // The pattern holds neither the stop byte nor zero, so the first two searches read all
            // n bytes. stop_byte - 0x100 is -56, which converts to 0xC8. The far bounds also catch
            // an end pointer computed up front: adding SIZE_MAX to an address wraps to one byte
            // before it.
            const Search searches[] = {
                {pattern_text(n), stop_byte, n},
                {pattern_text(n), 0, n},
                {last, stop_byte, n},
                {last, stop_byte - 0x100, n},
                {last, stop_byte, far_bound(n, SIZE_MAX)},
                {last, stop_byte, far_bound(n, SIZE_MAX - 1)},
            };
            for (const Search &s : searches) {
                const char *b = place(region, edge, s.block);
                ASSERT_EQ(position(zu_memchr(b, s.value, s.len), b),
                          position(zu_model::zu_memchr(b, s.value, s.len), b))
                    << edge_name(edge) << ", length " << n << ", value " << s.value << ", bound "
                    << s.len;
            }
        }
}

TEST(GuardedBlocks, Memcmp)
{
    GuardedRegion firsts(region_bytes);
    GuardedRegion seconds(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            struct Comparison {
                std::string first;
                std::string second;
                size_t len;
            };
            const std::string block = pattern_text(n);
            const std::string high = with_last(block, 0x80);
            // Bytes of 0x80 and above tell unsigned from signed comparison: 0xFF against 0x01 is
            // 255 against 1 unsigned, but -1 against 1 signed, which reverses the order.
            const Comparison comparisons[] = {
                {block, block, n},
                {block, with_last(block, '~'), n},
                {block, high, n},
                // The last byte differs: the comparison ends there.
                {block, high, far_bound(n, SIZE_MAX)},
                {with_last(block, 0xFF), with_last(block, 0x01), far_bound(n, SIZE_MAX - 1)},
            };
            for (const Comparison &c : comparisons) {
                const char *b1 = place(firsts, edge, c.first);
                const char *b2 = place(seconds, edge, c.second);
                // The returned numbers themselves must be equal, not just their signs.
                ASSERT_EQ(zu_memcmp(b1, b2, c.len), zu_model::zu_memcmp(b1, b2, c.len))
                    << edge_name(edge) << ", length " << n << ", bound " << c.len;
                ASSERT_EQ(zu_memcmp(b2, b1, c.len), zu_model::zu_memcmp(b2, b1, c.len))
                    << edge_name(edge) << ", length " << n << ", bound " << c.len;
            }
        }
}

TEST(GuardedLists, Lstnew)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : guard_lengths()) {
            const char *bytes = place(region, edge, pattern_text(n));
            zu_list *got = zu_lstnew(bytes, n);
            zu_list *want = zu_model::zu_lstnew(bytes, n);
            // A null node ends the test here, before it is dereferenced. The checks that follow
            // use EXPECT, so a mismatch still reaches the loop that frees both nodes.
            ASSERT_NE(got, nullptr);
            ASSERT_NE(want, nullptr);
            EXPECT_EQ(got->size, want->size) << edge_name(edge) << ", length " << n;
            EXPECT_EQ(std::string(static_cast<const char *>(got->data), got->size),
                      std::string(static_cast<const char *>(want->data), want->size))
                << edge_name(edge) << ", length " << n;
            EXPECT_EQ(got->next, nullptr);
            for (zu_list *node : {got, want}) {
                std::free(node->data);
                std::free(node);
            }
        }
}

// One write call per byte makes the system call, not the walk, the cost of
// these routines: they run over the shorter list of output lengths.
template <class Write> std::string written(Write &&write_to)
{
    // The callable receives the descriptor as an argument, so the library and the model run
    // through the same capture and differ only in the routine called.
    return zu_test::capture_fd(STDOUT_FILENO, [&] { write_to(STDOUT_FILENO); });
}

TEST(GuardedOutput, PutstrAndPutendl)
{
    GuardedRegion region(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : zu_proof::output_lengths()) {
            const char *s = place_text(region, edge, pattern_text(n));
            ASSERT_EQ(written([&](int fd) { zu_putstr_fd(s, fd); }),
                      written([&](int fd) { zu_model::zu_putstr_fd(s, fd); }))
                << edge_name(edge) << ", length " << n;
            ASSERT_EQ(written([&](int fd) { zu_putendl_fd(s, fd); }),
                      written([&](int fd) { zu_model::zu_putendl_fd(s, fd); }))
                << edge_name(edge) << ", length " << n;
        }
}

TEST(GuardedOutput, Putlststr)
{
    GuardedRegion data(region_bytes);
    GuardedRegion separators(region_bytes);
    for (const Edge edge : both_edges)
        for (const size_t n : zu_proof::output_lengths()) {
            // The first node's data has no terminator: its size ends it, at
            // the guard.
            char *bytes = place(data, edge, pattern_text(n));
            const char *sep = place_text(separators, edge, "##");
            char tail_text[] = "tail";
            // The size is 5: four letters and the terminator, which counts as data here. The
            // second node makes the walk continue after the guarded data. Both nodes live on the
            // stack, so nothing is freed.
            zu_list tail = {tail_text, sizeof tail_text, nullptr};
            const zu_list head = {bytes, n, &tail};
            ASSERT_EQ(written([&](int fd) { zu_putlststr_fd(&head, fd, sep); }),
                      written([&](int fd) { zu_model::zu_putlststr_fd(&head, fd, sep); }))
                << edge_name(edge) << ", length " << n;
        }
}

} // namespace
