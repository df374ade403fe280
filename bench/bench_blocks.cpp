// SPDX-License-Identifier: MIT
// Byte-block routines.
#include "bench.h"
#include "zu.h"

#include <cstring>

namespace zu_bench
{
namespace
{

using benchmark::DoNotOptimize;
using benchmark::State;

using copy_fn = void *(*)(void *, const void *, size_t);
using fill_fn = void *(*)(void *, int, size_t);
using stop_copy_fn = void *(*)(void *, const void *, int, size_t);
using find_fn = void *(*)(const void *, int, size_t);
using compare_fn = int (*)(const void *, const void *, size_t);

// glibc declares memchr const-correct for C++; give it the C signature.
void *glibc_memchr(const void *b, int c, size_t len)
{
    // The cast changes only the type. compare() takes both routines as one Fn, so the reference
    // needs exactly the signature of find_fn.
    return const_cast<void *>(memchr(b, c, len));
}

// Shared by memcpy and memmove. Source and destination are separate vectors, so memmove is timed
// without overlap. Both are allocated before the loop, which keeps allocation out of the figure,
// and `fn` is a volatile reference, so the pointer is read again on each iteration.
void copy_body(State &state, copy_fn volatile &fn, size_t n)
{
    const auto src = letters(n);
    std::vector<char> dst(n + 1);
    for (auto _ : state)
        DoNotOptimize(fn(dst.data(), src.data(), n));
}

} // namespace

void register_blocks()
{
    compare<fill_fn>("memset", zu_memset, memset, [](State &state, fill_fn volatile &fn, size_t n) {
        std::vector<char> block(n + 1);
        for (auto _ : state)
            DoNotOptimize(fn(block.data(), 'x', n));
    });
    compare<copy_fn>("memcpy", zu_memcpy, memcpy, copy_body);
    compare<copy_fn>("memmove", zu_memmove, memmove, copy_body);
    // 'z' never occurs: every byte is copied and looked at.
    compare<stop_copy_fn>("memccpy", zu_memccpy, memccpy,
                          [](State &state, stop_copy_fn volatile &fn, size_t n) {
                              const auto src = letters(n);
                              std::vector<char> dst(n + 1);
                              for (auto _ : state)
                                  DoNotOptimize(fn(dst.data(), src.data(), 'z', n));
                          });
    compare<find_fn>("memchr", zu_memchr, glibc_memchr,
                     [](State &state, find_fn volatile &fn, size_t n) {
                         const auto block = letters(n);
                         for (auto _ : state)
                             DoNotOptimize(fn(block.data(), 'z', n));
                     });
    compare<compare_fn>("memcmp", zu_memcmp, memcmp,
                        [](State &state, compare_fn volatile &fn, size_t n) {
                            const auto a = letters(n), b = letters(n);
                            for (auto _ : state)
                                DoNotOptimize(fn(a.data(), b.data(), n));
                        });
}

} // namespace zu_bench
