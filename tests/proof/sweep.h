// SPDX-License-Identifier: MIT
// The alignment by length sweeps: operands placed at every alignment of the
// plan inside storage fenced by canary bytes, and the loops that walk the
// plan and stop at the first disagreement.
#ifndef ZU_TESTS_PROOF_SWEEP_H
#define ZU_TESTS_PROOF_SWEEP_H

#include "harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zu_proof
{

// Bytes watched on each side of a destination.
constexpr size_t canary_size = 32;
// In no pattern text and no fill value of the sweeps.
constexpr char canary_byte = static_cast<char>(0xE7);
// What a destination holds before a routine writes to it.
constexpr char unwritten_byte = static_cast<char>(0xD1);
// Room past the longest length for what routines add (prefixes, padding).
constexpr size_t extra_room = 64;

// Storage for one operand: canaries, 16 bytes of alignment slack, the
// longest length of the plan with room to spare, canaries.
struct Fenced {
    std::vector<char> storage;
};

Fenced fenced_storage();

// Puts `size` bytes (copied from `bytes`, or `unwritten_byte` when absent)
// at the given alignment, with canaries right before and after them, and
// returns where they start.
char *fill_window(Fenced &f, size_t alignment, const char *bytes, size_t size);

// Whether the canaries around a window of `size` bytes are untouched.
testing::AssertionResult fences_intact(const char *window, size_t size);

// The destinations of the library, the model and the C library, prepared
// alike at one alignment.
struct Targets {
    char *lib;
    char *model;
    char *ref;
    size_t size;
};

struct TargetStorage {
    Fenced lib = fenced_storage();
    Fenced model = fenced_storage();
    Fenced ref = fenced_storage();
};

Targets targets(TargetStorage &storage, size_t alignment, const char *initial, size_t size);

// The library's destination, canaries included, equals the model's; its
// canaries are intact; and, when `check_ref`, the C library wrote the same
// bytes inside the window.
testing::AssertionResult same_writes(const Targets &t, bool check_ref);

// The longest pattern any sweep needs, cut to size.
const std::string &sweep_pattern();

// Runs `run(source_alignment, destination_alignment, length)` over the whole
// plan; stops at and reports the first failure.
template <class Run> testing::AssertionResult sweep_pairs(Run &&run)
{
    const SweepPlan &plan = sweep_plan();
    for (const size_t len : plan.lengths)
        for (const size_t s : plan.alignments)
            for (const size_t d : plan.alignments) {
                testing::AssertionResult result = run(s, d, len);
                if (!result)
                    return result << " (source alignment " << s << ", destination alignment " << d
                                  << ", length " << len << ")";
            }
    return testing::AssertionSuccess();
}

// The same for routines with one operand: `run(alignment, length)`.
template <class Run> testing::AssertionResult sweep_single(Run &&run)
{
    const SweepPlan &plan = sweep_plan();
    for (const size_t len : plan.lengths)
        for (const size_t a : plan.alignments) {
            testing::AssertionResult result = run(a, len);
            if (!result)
                return result << " (alignment " << a << ", length " << len << ")";
        }
    return testing::AssertionSuccess();
}

// An equality check that says what differed.
template <class T> testing::AssertionResult agree(const char *what, const T &lib, const T &expected)
{
    if (lib == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << ": library " << lib << ", expected " << expected;
}

} // namespace zu_proof

#endif
