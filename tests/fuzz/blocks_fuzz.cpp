// SPDX-License-Identifier: MIT
// The byte-block routines against the model and, where they agree, the C
// library: fill, clear, copy (apart and overlapping), copy up to a byte,
// move, search and compare.
//
// Input: a 32-bit byte value, a 16-bit split point, two offsets for the
// overlapping copies, then the bytes, split into two blocks.
#include "fuzz_support.h"
#include "model.h"
#include "zu.h"

#include <cstring>
#include <string>

using zu_fuzz::Block;
using zu_fuzz::check;
using zu_fuzz::position;

namespace
{

// One fuzzer input is cut into a byte value, two offsets and two blocks, which travel as a
// read-only Operands through the check functions. Each of those builds its own Block copies, so no
// check sees bytes another has written and their order is free. Whole blocks are compared, not
// just the range a routine was given, which also catches stray writes inside the block. A mismatch
// aborts the process inside check, so returning 0 means all comparisons held.
struct Operands {
    std::string first;
    std::string second;
    int value;
    size_t dst_offset;
    size_t src_offset;
};

void check_fill(const Operands &o)
{
    const size_t len = o.first.size();
    const Block lib(o.first, len);
    const Block model(o.first, len);
    const Block ref(o.first, len);
    check(zu_memset(lib.data, o.value, len) == lib.data, "zu_memset result");
    zu_model::zu_memset(model.data, o.value, len);
    std::memset(ref.data, o.value, len);
    check(lib.bytes() == model.bytes(), "zu_memset, model");
    check(lib.bytes() == ref.bytes(), "zu_memset, C library");
    // The clear reuses the filled blocks, so unless the fill byte was zero, each byte has to
    // change for the zeros check to pass.
    zu_bzero(lib.data, len);
    zu_model::zu_bzero(model.data, len);
    check(lib.bytes() == model.bytes(), "zu_bzero, model");
    check(lib.bytes() == std::string(len, '\0'), "zu_bzero, zeros");
}

void check_copies(const Operands &o)
{
    // The shorter block bounds the copy. With 5 bytes in first and 3 in second, 3 are copied and
    // the comparisons also require the last 2 to be unchanged.
    const size_t len = o.first.size() < o.second.size() ? o.first.size() : o.second.size();
    const Block src(o.second, o.second.size());
    const Block lib(o.first, o.first.size());
    const Block model(o.first, o.first.size());
    const Block ref(o.first, o.first.size());
    check(zu_memcpy(lib.data, src.data, len) == lib.data, "zu_memcpy result");
    zu_model::zu_memcpy(model.data, src.data, len);
    std::memcpy(ref.data, src.data, len);
    check(lib.bytes() == model.bytes(), "zu_memcpy, model");
    check(lib.bytes() == ref.bytes(), "zu_memcpy, C library");

    // Fresh blocks are needed because the earlier ones already hold these source bytes, which
    // would hide a missing or surplus write.
    const Block lib_c(o.first, o.first.size());
    const Block model_c(o.first, o.first.size());
    const Block ref_c(o.first, o.first.size());
    const void *end = zu_memccpy(lib_c.data, src.data, o.value, len);
    // Each result points into a different block, so offsets are compared, with -1 for null. The
    // model and C library calls inside these checks also do the writes compared afterwards.
    check(position(end, lib_c.data) ==
              position(zu_model::zu_memccpy(model_c.data, src.data, o.value, len), model_c.data),
          "zu_memccpy result, model");
    check(position(end, lib_c.data) ==
              position(memccpy(ref_c.data, src.data, o.value, len), ref_c.data),
          "zu_memccpy result, C library");
    check(lib_c.bytes() == model_c.bytes(), "zu_memccpy, model");
    check(lib_c.bytes() == ref_c.bytes(), "zu_memccpy, C library");
}

// Both operands inside the first block: zu_memmove must match the C
// library; zu_memcpy's forward copy is defined only by the model.
void check_overlap(const Operands &o)
{
    const size_t size = o.first.size();
    // The modulus size + 1 allows an offset equal to size and avoids dividing by zero when the
    // block is empty.
    const size_t dst = o.dst_offset % (size + 1);
    const size_t src = o.src_offset % (size + 1);
    // The later start limits the length so both ranges fit: size 10 with offsets 13 and 4 gives
    // dst 2, src 4 and len 6.
    const size_t len = size - (dst > src ? dst : src);
    const Block lib(o.first, size);
    const Block model(o.first, size);
    const Block ref(o.first, size);
    check(zu_memmove(lib.data + dst, lib.data + src, len) == lib.data + dst, "zu_memmove result");
    zu_model::zu_memmove(model.data + dst, model.data + src, len);
    std::memmove(ref.data + dst, ref.data + src, len);
    check(lib.bytes() == model.bytes(), "zu_memmove, model");
    check(lib.bytes() == ref.bytes(), "zu_memmove, C library");

    // The move has changed the earlier blocks, so this starts again from the original bytes.
    // std::memcpy is left out because overlap is undefined for it.
    const Block forward(o.first, size);
    const Block forward_model(o.first, size);
    zu_memcpy(forward.data + dst, forward.data + src, len);
    zu_model::zu_memcpy(forward_model.data + dst, forward_model.data + src, len);
    check(forward.bytes() == forward_model.bytes(), "overlapping zu_memcpy, model");
}

// A byte found, or a difference found, inside the block also ends a search
// or a comparison told to go on to SIZE_MAX.
void check_search_and_compare(const Operands &o)
{
    const Block a(o.first, o.first.size());
    const Block b(o.second, o.second.size());
    const void *found = zu_memchr(a.data, o.value, a.size);
    check(found == zu_model::zu_memchr(a.data, o.value, a.size), "zu_memchr, model");
    check(found == std::memchr(a.data, o.value, a.size), "zu_memchr, C library");
    // Without a match, the unbounded search would run off the block, so it is made only after a
    // hit.
    if (found != nullptr)
        check(zu_memchr(a.data, o.value, SIZE_MAX) == found, "zu_memchr past the byte found");

    const size_t len = a.size < b.size ? a.size : b.size;
    const int lib = zu_memcmp(a.data, b.data, len);
    check(lib == zu_model::zu_memcmp(a.data, b.data, len), "zu_memcmp, model");
    // Only signs are compared, as std::memcmp promises no particular magnitude. The check is
    // skipped when the first differing bytes differ in their top bit: 0x01 sorts before 0x80
    // unsigned, but after it signed.
    check(!zu_fuzz::signs_agree(a.data, b.data, len, false) ||
              zu_fuzz::sign_of(lib) == zu_fuzz::sign_of(std::memcmp(a.data, b.data, len)),
          "zu_memcmp, C library");
    if (lib != 0)
        check(zu_memcmp(a.data, b.data, SIZE_MAX) == lib, "zu_memcmp past the difference");
}

void check_absent()
{
    char block[2] = "x";
    check(zu_memcpy(nullptr, block, 1) == nullptr && zu_memcpy(block, nullptr, 1) == nullptr,
          "zu_memcpy of absent");
    check(zu_memccpy(nullptr, block, 'x', 1) == nullptr &&
              zu_memccpy(block, nullptr, 'x', 1) == nullptr,
          "zu_memccpy of absent");
    check(zu_memmove(nullptr, block, 1) == nullptr && zu_memmove(block, nullptr, 1) == nullptr,
          "zu_memmove of absent");
    check(zu_memchr(nullptr, 'x', 1) == nullptr, "zu_memchr of absent");
    check(zu_memcmp(nullptr, nullptr, 0) == 0, "zu_memcmp read with length 0");
    // This comes last so that it covers the calls above that received block as their only valid
    // pointer.
    check(block[0] == 'x', "an absent argument let a routine write");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zu_fuzz::Input in = zu_fuzz::input_of(data, size);
    Operands o;
    o.value = static_cast<int>(zu_fuzz::take_u32(in));
    const size_t split = zu_fuzz::take_byte(in) | static_cast<size_t>(zu_fuzz::take_byte(in)) << 8u;
    o.dst_offset = zu_fuzz::take_byte(in);
    o.src_offset = zu_fuzz::take_byte(in);
    const std::string bytes = zu_fuzz::take_rest(in);
    // Taking the remainder keeps the split within the bytes: a split of 7 over 4 bytes gives 7 % 5
    // = 2, so each block gets 2. With no bytes left, both blocks are empty.
    o.first = bytes.substr(0, split % (bytes.size() + 1));
    o.second = bytes.substr(o.first.size());
    check_fill(o);
    check_copies(o);
    check_overlap(o);
    check_search_and_compare(o);
    check_absent();
    return 0;
}
