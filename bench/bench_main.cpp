// SPDX-License-Identifier: MIT
#include "bench.h"

#include "zu.h"

#include <random>

namespace zu_bench
{

std::vector<char> letters(std::size_t n, unsigned seed)
{
    std::minstd_rand random(seed);
    // Both bounds are inclusive, so 'z' can never be drawn and serves the search benchmarks as a
    // sure miss.
    std::uniform_int_distribution<int> letter('a', 'y');
    std::vector<char> text(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(letter(random));
    text[n] = '\0';
    return text;
}

} // namespace zu_bench

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // What was measured: the library's version and the versions it chose.
    benchmark::AddCustomContext("zu_version", zu_version());
    benchmark::AddCustomContext("zu_vector_set", zu_vector_set());
    zu_bench::register_texts();
    zu_bench::register_blocks();
    zu_bench::register_lists();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
