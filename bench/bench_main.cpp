#include "bench.h"

#include <random>

namespace zu_bench
{

std::vector<char> letters(std::size_t n, unsigned seed)
{
    std::minstd_rand random(seed);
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
    zu_bench::register_texts();
    zu_bench::register_blocks();
    zu_bench::register_lists();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
