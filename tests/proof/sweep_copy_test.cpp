// SPDX-License-Identifier: MIT
// Copy, append, fill and move routines at every source and destination
// alignment of the sweep plan and every length: the bytes written must be
// the model's, the C library's (or libbsd's) wherever the two are meant to
// agree, and nothing outside the destination may change.
#include "model.h"
#include "sweep.h"
#include "zu.h"

#ifdef ZU_BSD_STRING_H
#include <bsd/string.h> // strlcat and strnstr, where the C library lacks them
#elif defined(ZU_REFERENCE_STRING_H)
#include "reference_string.h" // where neither the C library nor libbsd has them
#endif
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <strings.h>

using zu_proof::agree;
using zu_proof::fenced_storage;
using zu_proof::fill_window;
using zu_proof::OwnedText;
using zu_proof::position;
using zu_proof::same_writes;
using zu_proof::sweep_pairs;
using zu_proof::sweep_pattern;
using zu_proof::sweep_single;
using zu_proof::Targets;
using zu_proof::TargetStorage;
using zu_proof::text_or_absent;

namespace
{

// Reached through volatile pointers, so that every call really runs the C
// library's routine instead of code the compiler derived from it.
void *(*volatile ref_memcpy)(void *, const void *, size_t) = std::memcpy;
void *(*volatile ref_memmove)(void *, const void *, size_t) = std::memmove;
void *(*volatile ref_memccpy)(void *, const void *, int, size_t) = memccpy;
void *(*volatile ref_memset)(void *, int, size_t) = std::memset;
void (*volatile ref_bzero)(void *, size_t) = bzero;
char *(*volatile ref_strcpy)(char *, const char *) = std::strcpy;
char *(*volatile ref_strncpy)(char *, const char *, size_t) = std::strncpy;
char *(*volatile ref_strcat)(char *, const char *) = std::strcat;
char *(*volatile ref_strncat)(char *, const char *, size_t) = std::strncat;
size_t (*volatile ref_strlcat)(char *, const char *, size_t) = strlcat;
char *(*volatile ref_strdup)(const char *) = strdup;

// Unsigned, so that it reaches memccpy as 200 and not as a negative int. The run without a stop
// byte relies on the pattern text not containing this value.
constexpr unsigned char stop_byte = 0xC8;

// The source operand: `len` pattern bytes at the alignment, then `tail`.
struct Source {
    zu_proof::Fenced storage = fenced_storage();
    std::string bytes;

    // Builds the operand in `bytes`, then copies it into the fenced storage. Each call reuses that
    // storage, so a pointer from an earlier call then sees the new operand's bytes. The length
    // plus the tail must stay within the longest length plus extra_room.
    const char *at(size_t alignment, size_t len, const std::string &tail = std::string())
    {
        bytes.assign(sweep_pattern(), 0, len);
        bytes += tail;
        return fill_window(storage, alignment, bytes.data(), bytes.size());
    }
};

// Where each routine's result points, relative to its own destination.
testing::AssertionResult same_results(const Targets &t, const void *lib, const void *model,
                                      const void *ref, bool check_ref)
{
    // The three destinations lie at different addresses, so raw pointers could never match; only
    // offsets from each one's own start can be compared.
    testing::AssertionResult result =
        agree("result", position(lib, t.lib), position(model, t.model));
    // Runs only after the library and the model agree, so the first disagreement is the one
    // reported.
    if (result && check_ref)
        result = agree("C library result", position(ref, t.ref), position(model, t.model));
    return result;
}

// The routines run as arguments of this call, so all three destinations are already written when
// the body starts. The order in which they run is unspecified, which does no harm because each
// writes to its own storage. Results are compared first, then memory.
testing::AssertionResult all_agree(const Targets &t, const void *lib, const void *model,
                                   const void *ref, bool check_ref = true)
{
    testing::AssertionResult results = same_results(t, lib, model, ref, check_ref);
    if (!results)
        return results;
    return same_writes(t, check_ref);
}

TEST(CopySweep, Memcpy)
{
    Source src;
    TargetStorage dst;
    EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
        const char *from = src.at(s, len);
        // A null initial text fills the window with unwritten_byte, so a byte the routine fails to
        // copy shows up as a difference from the model.
        const Targets t = zu_proof::targets(dst, d, nullptr, len);
        return all_agree(t, zu_memcpy(t.lib, from, len), zu_model::zu_memcpy(t.model, from, len),
                         ref_memcpy(t.ref, from, len));
    }));
}

// Source and destination come from separate storages and can't overlap here; MemmoveOverlapping
// covers that case.
TEST(CopySweep, MemmoveApart)
{
    Source src;
    TargetStorage dst;
    EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
        const char *from = src.at(s, len);
        const Targets t = zu_proof::targets(dst, d, nullptr, len);
        return all_agree(t, zu_memmove(t.lib, from, len), zu_model::zu_memmove(t.model, from, len),
                         ref_memmove(t.ref, from, len));
    }));
}

// A copy that stops on its last byte, and one that finds no stop byte.
TEST(CopySweep, Memccpy)
{
    Source src;
    TargetStorage dst;
    for (const bool stop_on_last : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            // The stop byte replaces the last pattern byte, so the operand stays `len` bytes long.
            // With len 4 it is three pattern bytes and then 0xC8: the copy takes all four and the
            // result points just past them. With len 0 there is no room for a stop byte, and both
            // runs are the same.
            const char *from =
                stop_on_last && len > 0
                    ? src.at(s, len - 1, std::string(1, static_cast<char>(stop_byte)))
                    : src.at(s, len);
            const Targets t = zu_proof::targets(dst, d, nullptr, len);
            return all_agree(t, zu_memccpy(t.lib, from, stop_byte, len),
                             zu_model::zu_memccpy(t.model, from, stop_byte, len),
                             ref_memccpy(t.ref, from, stop_byte, len));
        })) << (stop_on_last ? "stop byte last" : "no stop byte");
    }
}

TEST(CopySweep, Strcpy)
{
    Source src;
    TargetStorage dst;
    EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
        const char *from = src.at(s, len, std::string(1, '\0'));
        // One byte more than the text, for the terminator; the canaries start right behind it, so
        // a single byte written too far is noticed.
        const Targets t = zu_proof::targets(dst, d, nullptr, len + 1);
        return all_agree(t, zu_strcpy(t.lib, from), zu_model::zu_strcpy(t.model, from),
                         ref_strcpy(t.ref, from));
    }));
}

TEST(CopySweep, Strncpy)
{
    Source src;
    TargetStorage dst;
    // Zero padding up to the count, and a count that cuts the text.
    for (const bool padded : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const char *from = src.at(s, len, std::string(1, '\0'));
            // With len 5 the padded count is 21, which gives 5 text bytes and 16 zeros. The cut
            // count is 2, which copies two bytes and writes no terminator. With len 0 or 1 the cut
            // count is 0 and nothing may be written.
            const size_t count = padded ? len + 16 : len / 2;
            const Targets t = zu_proof::targets(dst, d, nullptr, count);
            return all_agree(t, zu_strncpy(t.lib, from, count),
                             zu_model::zu_strncpy(t.model, from, count),
                             ref_strncpy(t.ref, from, count));
        })) << (padded ? "padded" : "cut");
    }
}

// Five bytes of text already in the destination: the appended bytes start
// five bytes past each destination alignment.
constexpr char prefix_text[] = "PQRST";

// The explicit size keeps the terminator of the prefix in the string, which the append routines
// need to find where to start. `room` must be at least 6, or resize would cut that terminator off;
// the callers all add to sizeof prefix_text. The rest is unwritten_byte, so bytes left alone can
// be told from bytes appended.
std::string destination_text(size_t room)
{
    std::string initial(prefix_text, sizeof prefix_text);
    initial.resize(room, zu_proof::unwritten_byte);
    return initial;
}

TEST(AppendSweep, Strcat)
{
    Source src;
    TargetStorage dst;
    EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
        const char *from = src.at(s, len, std::string(1, '\0'));
        // sizeof prefix_text counts its terminator, so this is exactly the room for the result:
        // with len 4, 5 prefix bytes, 4 appended bytes and one terminator make 10.
        const std::string initial = destination_text(sizeof prefix_text + len);
        const Targets t = zu_proof::targets(dst, d, initial.data(), initial.size());
        return all_agree(t, zu_strcat(t.lib, from), zu_model::zu_strcat(t.model, from),
                         ref_strcat(t.ref, from));
    }));
}

TEST(AppendSweep, Strncat)
{
    Source src;
    TargetStorage dst;
    for (const bool whole : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const char *from = src.at(s, len, std::string(1, '\0'));
            // The whole-source count goes 3 past the text, so the copy must end at the source's
            // terminator. Unlike strncpy, strncat doesn't pad, so the window has no room for those
            // 3 bytes and padding would hit the canaries. With len 7 the cutting count is 3, and
            // the window is 9 bytes: 5 of prefix, 3 appended and a terminator that strncat adds
            // itself.
            const size_t count = whole ? len + 3 : len / 2;
            const std::string initial =
                destination_text(sizeof prefix_text + (whole ? len : count));
            const Targets t = zu_proof::targets(dst, d, initial.data(), initial.size());
            return all_agree(t, zu_strncat(t.lib, from, count),
                             zu_model::zu_strncat(t.model, from, count),
                             ref_strncat(t.ref, from, count));
        })) << (whole ? "whole source" : "count cuts");
    }
}

TEST(AppendSweep, Strlcat)
{
    Source src;
    TargetStorage dst;
    for (const bool fits : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const char *from = src.at(s, len, std::string(1, '\0'));
            // strlcat takes the size of the whole destination, not a count of bytes to append.
            // With len 7 the cut size is 9: three bytes are appended and terminated, yet the
            // result is 12, the length the full text would have had.
            const size_t size = sizeof prefix_text + (fits ? len : len / 2);
            const std::string initial = destination_text(size);
            const Targets t = zu_proof::targets(dst, d, initial.data(), size);
            // The results are lengths and not pointers, so they are compared directly instead of
            // through all_agree. Memory is compared last, once all three routines have run.
            const size_t model = zu_model::zu_strlcat(t.model, from, size);
            testing::AssertionResult result = agree("result", zu_strlcat(t.lib, from, size), model);
            if (result)
                result = agree("libbsd result", ref_strlcat(t.ref, from, size), model);
            return result ? same_writes(t, true) : result;
        })) << (fits ? "source fits" : "source cut");
    }
}

// Each routine allocates its own copy, so there is no destination to place or fence: only the
// source alignment varies, and the copies are compared as text instead of by address.
TEST(CopySweep, Strdup)
{
    Source src;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const char *from = src.at(a, len, std::string(1, '\0'));
        const OwnedText lib(zu_strdup(from));
        const OwnedText model(zu_model::zu_strdup(from));
        const OwnedText ref(ref_strdup(from));
        testing::AssertionResult result =
            agree("copy", text_or_absent(lib.get()), text_or_absent(model.get()));
        return result
                   ? agree("C library copy", text_or_absent(ref.get()), text_or_absent(model.get()))
                   : result;
    }));
}

TEST(FillSweep, Memset)
{
    TargetStorage dst;
    // memset uses only the low byte of its value: 0x1C9 must fill with 0xC9 and -1 with 0xFF. A
    // routine that spreads the int over a wider word without cutting it down first would fail on
    // these.
    for (const int value : {0x1C9, 0, -1}) {
        EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
            const Targets t = zu_proof::targets(dst, a, nullptr, len);
            return all_agree(t, zu_memset(t.lib, value, len),
                             zu_model::zu_memset(t.model, value, len),
                             ref_memset(t.ref, value, len));
        })) << "value "
            << value;
    }
}

TEST(FillSweep, Bzero)
{
    TargetStorage dst;
    EXPECT_TRUE(sweep_single([&](size_t a, size_t len) {
        const Targets t = zu_proof::targets(dst, a, nullptr, len);
        zu_bzero(t.lib, len);
        zu_model::zu_bzero(t.model, len);
        ref_bzero(t.ref, len);
        // bzero returns nothing, so only the memory is compared.
        return same_writes(t, true);
    }));
}

// Source and destination inside one stretch, the destination 1 to 31 bytes
// above the source (`upward`) or below it. Both operands take every
// alignment of the plan; the stretch's canaries fence the pair.
struct Stretch {
    // Covers the whole stretch and not just the destination, so same_writes also notices changes
    // to source bytes outside the overlap.
    Targets t;
    // Both offsets count from the start of the stretch and apply alike to the library's, the
    // model's and the reference's copy.
    size_t src_at;
    size_t dst_at;
};

Stretch overlapping(TargetStorage &storage, size_t s, size_t d, size_t len, bool upward)
{
    // Shifting one operand by 16 keeps its alignment modulo 16 and fixes which one is higher, as
    // long as s and d are below 16. With s = 3 and d = 5, upward puts the source at 3 and the
    // destination at 21, 18 apart; downward puts them at 19 and 5, 14 apart. The ranges overlap
    // only when len exceeds that distance.
    const size_t src_at = upward ? s : 16 + s;
    const size_t dst_at = upward ? 16 + d : d;
    // The higher operand starts at offset 31 at most, so it ends inside 32 + len. The pattern is
    // long enough, as it runs 64 bytes past the longest length.
    const size_t size = 32 + len;
    const std::string initial(sweep_pattern(), 0, size);
    // The stretch itself stays at alignment 0, because the offsets already carry s and d; a shift
    // here would change both operands' alignments.
    return Stretch{zu_proof::targets(storage, 0, initial.data(), size), src_at, dst_at};
}

TEST(MoveSweep, MemmoveOverlapping)
{
    TargetStorage stretch;
    for (const bool upward : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const Stretch o = overlapping(stretch, s, d, len, upward);
            const Targets &t = o.t;
            // Each routine works inside its own copy of the stretch, since an overlapping move
            // destroys part of its source. The results are measured from the stretch's start, so a
            // correct one lies at dst_at.
            return all_agree(t, zu_memmove(t.lib + o.dst_at, t.lib + o.src_at, len),
                             zu_model::zu_memmove(t.model + o.dst_at, t.model + o.src_at, len),
                             ref_memmove(t.ref + o.dst_at, t.ref + o.src_at, len));
        })) << (upward ? "destination above" : "destination below");
    }
}

// zu_memcpy copies strictly forward on overlap: a destination above the
// source repeats the first bytes. The C library leaves that undefined, so
// only the model is the reference.
TEST(MoveSweep, MemcpyOverlapping)
{
    // In a stretch holding abcdef, a forward copy of 4 bytes from offset 0 to offset 2 reads back
    // what it has just written and leaves ababab, where memmove would leave ababcd. A copy that
    // loads a wide block before storing would differ from the model at such short distances.
    TargetStorage stretch;
    for (const bool upward : {true, false}) {
        EXPECT_TRUE(sweep_pairs([&](size_t s, size_t d, size_t len) {
            const Stretch o = overlapping(stretch, s, d, len, upward);
            const Targets &t = o.t;
            // No reference routine runs, so its result is null and `false` keeps both the result
            // and the untouched reference window out of the comparison.
            return all_agree(t, zu_memcpy(t.lib + o.dst_at, t.lib + o.src_at, len),
                             zu_model::zu_memcpy(t.model + o.dst_at, t.model + o.src_at, len),
                             nullptr, false);
        })) << (upward ? "destination above" : "destination below");
    }
}

} // namespace
