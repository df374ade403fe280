// SPDX-License-Identifier: MIT
#include "bench.h"

#include "zu.h"

#include <algorithm>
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

namespace
{

// Lays texts out one after the other in `arena`, each at the offset its case
// asks for; returns where each begins.
std::vector<char *> lay_out(std::vector<char> &arena, const std::vector<std::size_t> &offsets,
                            const std::vector<std::size_t> &lengths)
{
    std::vector<char *> starts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        at += (offsets[i] - at % 64 + 64) % 64;
        starts.push_back(arena.data() + at);
        at += lengths[i] + 1;
    }
    return starts;
}

} // namespace

const std::vector<short_case> &short_cases()
{
    static const std::vector<short_case> cases = [] {
        std::vector<std::size_t> offsets, lengths;
        for (std::size_t offset = 0; offset < 64; ++offset)
            for (std::size_t len = 1; len <= 32; ++len)
                offsets.push_back(offset), lengths.push_back(len);
        std::minstd_rand random(7);
        std::vector<std::size_t> order(offsets.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        std::vector<std::size_t> src_at, same_at, dst_at, len;
        for (std::size_t i : order) {
            src_at.push_back(offsets[i]);
            same_at.push_back((offsets[i] * 37 + 11) % 64);
            dst_at.push_back((offsets[i] * 13 + 5) % 64);
            len.push_back(lengths[i]);
        }
        static std::vector<char> src(order.size() * 98 + 64), same(src.size()), dst(src.size());
        const auto srcs = lay_out(src, src_at, len), sames = lay_out(same, same_at, len);
        const auto dsts = lay_out(dst, dst_at, len);
        const auto text = letters(32);
        std::vector<short_case> out;
        for (std::size_t i = 0; i < order.size(); ++i) {
            for (std::size_t j = 0; j < len[i]; ++j)
                srcs[i][j] = sames[i][j] = text[j];
            srcs[i][len[i]] = sames[i][len[i]] = '\0';
            out.push_back({dsts[i], srcs[i], sames[i], len[i]});
        }
        return out;
    }();
    return cases;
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
