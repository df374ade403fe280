// SPDX-License-Identifier: MIT
// Shared pieces of the benchmarks: sizes, buffers and registration.
#ifndef ZU_BENCH_H
#define ZU_BENCH_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zu_bench
{

// 16 B, 256 B, 4 KiB, 256 KiB, 64 MiB.
inline const std::vector<int64_t> sizes = {16, 256, 4096, 256 * 1024, 64 * 1024 * 1024};

// n random lowercase letters other than 'z', then a terminator; the same
// seed gives the same bytes.
std::vector<char> letters(std::size_t n, unsigned seed = 1);

// Registers name/zu and name/library, the reference's library, over every
// size, zu first, with bytes processed set so that the table compares
// throughput.
template <class Fn, class Body>
void compare_with(const char *library, const char *name, Fn zu, Fn reference, Body body)
{
    for (int side = 0; side < 2; ++side) {
        std::string full = std::string(name) + "/" + (side == 0 ? "zu" : library);
        Fn fn = side == 0 ? zu : reference;
        auto *bm = benchmark::RegisterBenchmark(full.c_str(), [fn, body](benchmark::State &state) {
            // Read through a volatile so that every call goes to the routine.
            Fn volatile call = fn;
            const auto n = static_cast<std::size_t>(state.range(0));
            body(state, call, n);
            state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                                    static_cast<int64_t>(n));
        });
        for (int64_t size : sizes)
            bm->Arg(size);
    }
}

template <class Fn, class Body> void compare(const char *name, Fn zu, Fn reference, Body body)
{
    compare_with("glibc", name, zu, reference, body);
}

void register_texts();
void register_blocks();
void register_lists();

} // namespace zu_bench

#endif
