// SPDX-License-Identifier: MIT
// What the proof tests share: memory fenced by inaccessible pages, the
// lengths and alignments they walk, and small helpers to compare results.
#ifndef ZU_TESTS_PROOF_HARNESS_H
#define ZU_TESTS_PROOF_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zu_proof
{

// Longest input the guard tests place against a guard: with its terminator
// it fills 4096 bytes, the smallest page size.
constexpr size_t guard_max_length = 4095;

// The page size of the running system: 4 KiB on most, 16 or 64 KiB on many
// aarch64 systems.
size_t page_size();

// Usable bytes between an inaccessible page before and one after. Bytes
// placed at the end have the trailing guard right after their last byte;
// bytes placed at the start have the leading guard right before the first.
// Any access past either side faults at once, whatever the tool.
struct GuardedRegion {
    explicit GuardedRegion(size_t usable_bytes);
    ~GuardedRegion();
    GuardedRegion(const GuardedRegion &) = delete;
    GuardedRegion &operator=(const GuardedRegion &) = delete;
    GuardedRegion(GuardedRegion &&) = delete;
    GuardedRegion &operator=(GuardedRegion &&) = delete;

    char *begin = nullptr;
    size_t size = 0;
    char *mapping = nullptr;
    size_t mapping_size = 0;
};

// Which side of an input touches a guard.
enum class Edge {
    end,   // the last byte of the input is the last accessible byte
    start, // the first byte of the input is the first accessible byte
};

constexpr Edge both_edges[] = {Edge::end, Edge::start};

const char *edge_name(Edge edge);

// Copies n bytes against the given edge of the region and returns where
// they start.
char *place(GuardedRegion &region, Edge edge, const void *bytes, size_t n);
char *place(GuardedRegion &region, Edge edge, const std::string &bytes);
// A text and its terminator against the edge (the terminator is the last
// accessible byte at the end edge).
char *place_text(GuardedRegion &region, Edge edge, const std::string &text);
// Room for n bytes against the edge, filled with `fill`.
char *room(GuardedRegion &region, Edge edge, size_t n, char fill);

// True when the process runs under valgrind, whose slowdown calls for
// sparser sweeps.
bool under_valgrind();

// Every length 0..guard_max_length natively; under valgrind the short
// lengths, the lengths around powers of two and a stride over the rest.
const std::vector<size_t> &guard_lengths();

// For the routines that make one write call per byte, where the system
// call, not the walk, is the cost: every length to 128, a stride of 127
// beyond, and the last eight lengths; sparser under valgrind.
const std::vector<size_t> &output_lengths();

// The alignments and lengths of the sweeps: 16 alignments and every length
// 0..256 plus the powers of two up to 64 KiB natively, fewer of each under
// valgrind.
struct SweepPlan {
    std::vector<size_t> alignments;
    std::vector<size_t> lengths;
    size_t longest = 0;
};

const SweepPlan &sweep_plan();

// Position of a search result inside the block it was searched in; -1 for
// an absent result, so results from different copies compare.
std::ptrdiff_t position(const void *result, const void *base);

struct FreeDeleter {
    void operator()(void *block) const
    {
        std::free(block);
    }
};

using OwnedText = std::unique_ptr<char, FreeDeleter>;

// Reads a result text: "(absent)" for a null pointer so that absent and
// empty results differ.
std::string text_or_absent(const char *text);

// Reads a table of pieces up to its end mark and releases it.
std::vector<std::string> take_pieces(char **table);

// Byte i of the sweep and guard patterns: never 0, never above 0x7F, and
// without short period, so that a byte copied from the wrong place shows.
char pattern_byte(size_t i);
std::string pattern_text(size_t n);

// Sign of a comparison result: -1, 0 or 1.
int sign_of(int comparison);

} // namespace zu_proof

#endif
