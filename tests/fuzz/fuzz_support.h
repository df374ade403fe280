// SPDX-License-Identifier: MIT
// What the differential fuzz targets share: reading parameters from the
// fuzzer's bytes, operands in blocks of their exact size (on the heap, where
// the address sanitizer sees one byte too many; flush against an
// inaccessible page otherwise), the check that stops the run on a
// disagreement, and the capture of descriptor output.
#ifndef ZU_TESTS_FUZZ_SUPPORT_H
#define ZU_TESTS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace zu_fuzz
{

// The fuzzer's bytes, read from the front; reads past the end give zeros.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at;
};

Input input_of(const uint8_t *data, size_t size);
uint8_t take_byte(Input &in);
uint32_t take_u32(Input &in);
uint64_t take_u64(Input &in);
// The bytes up to the next `end` byte (consumed, not returned) or to the end.
std::string take_until(Input &in, char end);
// Every byte left.
std::string take_rest(Input &in);

// A bound drawn from 64 raw bits: mostly within `limit`, sometimes within a
// few steps of SIZE_MAX.
size_t bound_of(uint64_t raw, size_t limit);

// A block of exactly `size` bytes holding a copy of `bytes` (cut or
// padded with `fill`). An empty block is still a distinct valid pointer.
struct Block {
    Block(const std::string &bytes, size_t size, char fill = '\0');
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;
    Block(Block &&) = delete;
    Block &operator=(Block &&) = delete;
    ~Block();

    char *data;
    size_t size;

    std::string bytes() const;
};

// A text in a block of its length plus one.
struct Text : Block {
    explicit Text(const std::string &text);
};

struct FreeDeleter {
    void operator()(void *block) const
    {
        std::free(block);
    }
};

// A text or table the routines return, released with free.
using Owned = std::unique_ptr<char, FreeDeleter>;

// "(absent)" for a null text, so that absent and empty results differ.
std::string text_or_absent(const char *text);

// Stops the run with a message when `ok` is false: the fuzzer keeps the
// input, and a replay fails.
void check(bool ok, const char *what);

// Where a result points within its base; -1 for absent.
std::ptrdiff_t position(const void *result, const void *base);

// Whether the C library's unsigned byte order gives the same sign as the
// signed order for two texts or blocks compared over at most `limit` bytes
// (stopping at a common terminator when `texts`).
bool signs_agree(const char *a, const char *b, size_t limit, bool texts);

int sign_of(int comparison);

// The write end of a pipe kept for the whole run, and what has come out of
// it since the last call.
int output_descriptor();
std::string drain_output();

// Runs write_to(fd) with fd the pipe's write end and returns what came out.
// Meant for output well below the pipe's capacity.
template <class Write> std::string output_of(Write &&write_to)
{
    write_to(output_descriptor());
    return drain_output();
}

} // namespace zu_fuzz

#endif
