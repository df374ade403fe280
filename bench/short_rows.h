// SPDX-License-Identifier: MIT
// The short rows: every routine on inputs of 1 to 32 bytes, zu and the
// reference timed in pairs of passes through the same loop (short_main.cpp
// says how; docs/bench.md says why).
#ifndef ZU_BENCH_SHORT_ROWS_H
#define ZU_BENCH_SHORT_ROWS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <x86intrin.h>

namespace zu_short
{

// One case of a set: `len` bytes at offset `at` in a 64-byte line; the
// second operand at `at2`, the destination at `at3`; `edge1` and `edge2`
// put the first or the second pointer in the line that ends a page.
struct case_def {
    uint8_t at, len, at2, at3;
    bool edge1, edge2;
};

// A small fast generator (xorshift): the cases' fixed order, the orders of
// the pairs and the side that goes first.
struct random_bits {
    uint64_t state;
    explicit random_bits(uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }
    uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::size_t below(std::size_t n)
    {
        return static_cast<std::size_t>(next() % n);
    }
};

template <class T> void shuffle_with(std::vector<T> &v, random_bits &random)
{
    for (std::size_t i = v.size() - 1; i > 0; --i) {
        const std::size_t j = random.below(i + 1);
        const T kept = v[i];
        v[i] = v[j];
        v[j] = kept;
    }
}

// Calls per pass; every set has this many cases.
constexpr std::size_t calls_per_pass = 2048;

// The cases of a set (mixed, 16at0, 16mix), in a fixed shuffled order;
// empty for an unknown name.
std::vector<case_def> case_set(const std::string &name);

// One call's arguments. `len`: the text's or block's length; `n`: the bound
// or size handed over; `head`: the length of the text a destination holds
// before an append; `expected`: what the latency chain subtracts so that
// the next call's pointers move by zero (see short_loops.cpp).
struct call_arg {
    char *p;
    char *q;
    std::size_t n;
    std::size_t len;
    std::size_t head;
    intptr_t expected;
};

// Where a row's arguments lie, and which of them a call writes.
enum class shape {
    read,        // p: a text ending in 'y', then its terminator
    read_back,   // p: the same with more 'y's, one at every eighth address
    compare,     // p, q: texts equal up to their last byte, lower in p
    copy,        // q: a text as for read; p: a destination
    append,      // q: a text; p: a destination holding a short text
    append_size, // as append, n counting the destination's text too
    fill,        // p: a destination
    move,        // q: a block; p: 5 bytes after or before it, overlapping
    search,      // p: a text; q: its last (at most) four letters
};

// The bytes searched for, filled with and found in the moved blocks.
constexpr int searched_byte = 'y';
constexpr int fill_byte = 'z';
constexpr char moved_byte = 'm';

// The memory every case points into. `reset` puts back the contents that
// the cases expect (a run's writes and the checks' patterns change them).
void make_arenas();
void reset_arenas();
call_arg make_arg(shape layout, std::size_t extra, const case_def &c);

using pass_fn = uint64_t (*)(void *fn, const call_arg *args, std::size_t calls);
using deviation_fn = intptr_t (*)(void *fn, const call_arg &arg);
using outcome_fn = intptr_t (*)(void *fn, const call_arg &arg);

// A routine's row: its two sides, its timing loops and what the checks ask
// of a call.
struct row {
    const char *name;
    const char *reference;
    void *zu;
    void *other;
    shape layout;
    std::size_t extra; // bytes of bound past the text
    bool writes;
    pass_fn throughput;
    pass_fn latency;
    deviation_fn deviation;
    outcome_fn outcome;
};

const std::vector<row> &rows();

// The time-stamp counter, fenced so that the calls timed stay between two
// readings.
inline uint64_t ticks()
{
    _mm_lfence();
    const uint64_t now = __rdtsc();
    _mm_lfence();
    return now;
}

} // namespace zu_short

#endif
