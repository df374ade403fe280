// SPDX-License-Identifier: MIT
#include "harness.h"

#include <cstring>
#include <stdexcept>

#include "platform.h"
// Valgrind's header comes with valgrind; a machine without it cannot run the
// tests under valgrind either.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
// With the header absent this constant makes under_valgrind() false, so the full length lists and
// the full sweep plan are chosen.
#define RUNNING_ON_VALGRIND 0
#endif

namespace zu_proof
{

size_t page_size()
{
    return zu_test::page_size();
}

namespace
{

// Rounds n up to the next multiple of unit, leaving exact multiples as they are: with a unit of
// 4096, 1 gives 4096, 4096 stays and 5000 gives 8192. The unit must not be zero.
size_t round_up(size_t n, size_t unit)
{
    return (n + unit - 1) / unit * unit;
}

// Appends both ends of the range, so from 0 to 256 adds 257 lengths.
void add_range(std::vector<size_t> &lengths, size_t from, size_t to)
{
    for (size_t n = from; n <= to; ++n)
        lengths.push_back(n);
}

std::vector<size_t> full_guard_lengths()
{
    std::vector<size_t> lengths;
    add_range(lengths, 0, guard_max_length);
    return lengths;
}

// Valgrind runs the byte loops some fifty times slower: keep the short
// lengths, where off-by-one faults hide, the neighbours of every power of
// two and a stride that still reaches the longest input.
std::vector<size_t> sparse_guard_lengths()
{
    std::vector<size_t> lengths;
    add_range(lengths, 0, 256);
    // Adds 511 to 513, 1023 to 1025 and 2047 to 2049. The stride below starts again at 300, so the
    // finished list is not in ascending order.
    for (size_t power = 512; power <= 2048; power *= 2)
        add_range(lengths, power - 1, power + 1);
    for (size_t n = 300; n < guard_max_length - 1; n += 41)
        lengths.push_back(n);
    // The stride stops before these last two lengths, so they are added exactly once and the
    // longest input is covered wherever the stride ends.
    add_range(lengths, guard_max_length - 1, guard_max_length);
    return lengths;
}

std::vector<size_t> full_output_lengths()
{
    std::vector<size_t> lengths;
    add_range(lengths, 0, 128);
    // Walks 129, 256, 383 and so on, and stops below the closing range so that no length is tested
    // twice.
    for (size_t n = 129; n < guard_max_length - 8; n += 127)
        lengths.push_back(n);
    add_range(lengths, guard_max_length - 8, guard_max_length);
    return lengths;
}

std::vector<size_t> sparse_output_lengths()
{
    std::vector<size_t> lengths;
    add_range(lengths, 0, 17);
    // Steps through 18, 527, 1036 and on to 4090; the two greatest lengths follow separately.
    for (size_t n = 18; n < guard_max_length - 1; n += 509)
        lengths.push_back(n);
    add_range(lengths, guard_max_length - 1, guard_max_length);
    return lengths;
}

SweepPlan full_sweep_plan()
{
    SweepPlan plan;
    add_range(plan.alignments, 0, 15);
    add_range(plan.lengths, 0, 256);
    for (size_t power = 512; power <= 65536; power *= 2)
        plan.lengths.push_back(power);
    // Repeats the greatest entry of lengths and has to change together with the loop bound above.
    plan.longest = 65536;
    return plan;
}

SweepPlan sparse_sweep_plan()
{
    SweepPlan plan;
    plan.alignments = {0, 1, 2, 3, 4, 7, 8, 9, 13, 15};
    add_range(plan.lengths, 0, 33);
    for (size_t power = 64; power <= 256; power *= 2)
        add_range(plan.lengths, power - 1, power + 1);
    // Multiplies by four, giving 1024, 4096 and 16384. The last one must stay equal to longest.
    for (size_t power = 1024; power <= 16384; power *= 4)
        plan.lengths.push_back(power);
    plan.longest = 16384;
    return plan;
}

} // namespace

GuardedRegion::GuardedRegion(size_t usable_bytes)
{
    const size_t page = page_size();
    size = round_up(usable_bytes == 0 ? 1 : usable_bytes, page);
    mapping_size = size + 2 * page;
    mapping = zu_test::map_inaccessible(mapping_size);
    if (mapping == nullptr)
        throw std::runtime_error("cannot map a guarded region");
    begin = mapping + page;
    if (!zu_test::set_pages_open(begin, size, true))
        throw std::runtime_error("cannot open a guarded region");
}

GuardedRegion::~GuardedRegion()
{
    zu_test::unmap(mapping, mapping_size);
}

const char *edge_name(Edge edge)
{
    return edge == Edge::end ? "against the trailing guard" : "against the leading guard";
}

char *place(GuardedRegion &region, Edge edge, const void *bytes, size_t n)
{
    if (n > region.size)
        throw std::length_error("input larger than its guarded region");
    // Ten bytes at the end of a 4096-byte region start at offset 4086. With n of 0 at the end edge
    // the result points at the trailing guard itself and may not be read.
    char *at = edge == Edge::end ? region.begin + region.size - n : region.begin;
    // The data pointer may be null for an empty input, and memcpy does not allow that even for a
    // count of zero.
    if (n > 0)
        std::memcpy(at, bytes, n);
    return at;
}

char *place(GuardedRegion &region, Edge edge, const std::string &bytes)
{
    return place(region, edge, bytes.data(), bytes.size());
}

char *place_text(GuardedRegion &region, Edge edge, const std::string &text)
{
    // Counts the terminator that c_str() guarantees, so the text may have at most region.size - 1
    // characters.
    return place(region, edge, text.c_str(), text.size() + 1);
}

char *room(GuardedRegion &region, Edge edge, size_t n, char fill)
{
    const std::string filled(n, fill);
    return place(region, edge, filled);
}

bool under_valgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}

const std::vector<size_t> &guard_lengths()
{
    // Chosen once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<size_t> lengths =
        under_valgrind() ? sparse_guard_lengths() : full_guard_lengths();
    return lengths;
}

const std::vector<size_t> &output_lengths()
{
    static const std::vector<size_t> lengths =
        under_valgrind() ? sparse_output_lengths() : full_output_lengths();
    return lengths;
}

const SweepPlan &sweep_plan()
{
    static const SweepPlan plan = under_valgrind() ? sparse_sweep_plan() : full_sweep_plan();
    return plan;
}

std::ptrdiff_t position(const void *result, const void *base)
{
    // A result inside the block has a position of 0 or more, so -1 cannot be mistaken for a hit.
    if (result == nullptr)
        return -1;
    return static_cast<const char *>(result) - static_cast<const char *>(base);
}

std::string text_or_absent(const char *text)
{
    return text == nullptr ? std::string("(absent)") : std::string(text);
}

std::vector<std::string> take_pieces(char **table)
{
    std::vector<std::string> pieces;
    // A null table yields one marker piece, while a table with no pieces yields an empty vector,
    // so the two compare as different.
    if (table == nullptr) {
        pieces.emplace_back("(absent table)");
        return pieces;
    }
    for (size_t i = 0; table[i] != nullptr; ++i) {
        // The copy has to be made before the piece is freed. Pieces and table must all come from
        // malloc, and the caller may not touch the table after this call.
        pieces.emplace_back(table[i]);
        std::free(table[i]);
    }
    std::free(static_cast<void *>(table));
    return pieces;
}

char pattern_byte(size_t i)
{
    // 127 is prime, so consecutive bytes walk all of 1..127 before repeating.
    return static_cast<char>(1 + (i * 37 + i / 127) % 127);
}

std::string pattern_text(size_t n)
{
    // Cut from one long copy: the guard and sweep loops ask for it at every
    // length, and building it byte by byte would cost more than the routines.
    static std::string longest;
    // Each byte depends on its index alone, so refilling from 0 rewrites the old prefix unchanged,
    // and a shorter request is simply a prefix of the longer text.
    if (longest.size() < n) {
        longest.resize(n);
        for (size_t i = 0; i < n; ++i)
            longest[i] = pattern_byte(i);
    }
    return longest.substr(0, n);
}

int sign_of(int comparison)
{
    // Reduces results to their sign, so that two comparisons that agree on order but return
    // different magnitudes, such as -3 and -1, count as equal.
    return (comparison > 0) - (comparison < 0);
}

} // namespace zu_proof
