// SPDX-License-Identifier: MIT
// zu_mergesort against std::forward_list::sort on the same random keys.
#include "bench.h"
#include "zu.h"

#include <cmath>
#include <cstdlib>
#include <forward_list>
#include <random>

namespace zu_bench
{
namespace
{

using benchmark::State;

// Counts calls of placed_first only; std_sort does not touch it. zu_sort clears it before its
// loop, so the total always belongs to that run's iterations.
uint64_t comparisons = 0;

int key_of(const zu_list *node)
{
    // The node's data must point to an int, which is how zu_sort builds its nodes.
    return *static_cast<const int *>(node->data);
}

// Nonzero only when the key of `placed` is strictly smaller: sorted 5 and placed 3 give 1, while 5
// and 5 give 0.
unsigned char placed_first(zu_list *sorted, zu_list *placed)
{
    ++comparisons;
    return key_of(placed) < key_of(sorted);
}

void release(void *data, size_t)
{
    std::free(data);
}

std::vector<int> random_keys(size_t n)
{
    // The fixed seed gives both sorts the same keys for a given n. The generator's values stay
    // below 2^31 - 1, so they fit an int.
    std::minstd_rand random(7);
    std::vector<int> keys(n);
    for (int &key : keys)
        key = static_cast<int>(random());
    return keys;
}

// Writes the keys into the nodes in list order, so every run sorts the same
// sequence, on nodes left where the previous sort linked them.
zu_list *refill(zu_list *list, const std::vector<int> &keys)
{
    zu_list *node = list;
    // Advances one node per key, so the list must hold at least keys.size() nodes.
    for (int key : keys) {
        *static_cast<int *>(node->data) = key;
        node = node->next;
    }
    return list;
}

void zu_sort(State &state)
{
    const auto keys = random_keys(static_cast<size_t>(state.range(0)));
    zu_list *list = nullptr;
    // `tail` points at the link to fill next: first `list` itself, then the last node's `next`.
    // Nodes are thus appended in key order with no special case for the empty list.
    zu_list **tail = &list;
    for (int key : keys) {
        *tail = zu_lstnew(&key, sizeof key);
        tail = &(*tail)->next;
    }
    comparisons = 0;
    for (auto _ : state) {
        // Refilling is kept off the clock; without it, every iteration after the first would sort
        // an already sorted list.
        state.PauseTiming();
        refill(list, keys);
        state.ResumeTiming();
        // Sorting changes which node comes first, so the returned head must be kept for the next
        // refill and for the final release.
        list = zu_mergesort(list, placed_first);
    }
    const double n = static_cast<double>(keys.size());
    // Comparisons per sort over n*log2(n). For n = 10,000 the divisor is about 132,877, so 120,000
    // comparisons would show as about 0.90. n must be above 1, or the logarithm is zero.
    state.counters["cmp_per_nlog2n"] = static_cast<double>(comparisons) /
                                       static_cast<double>(state.iterations()) / (n * std::log2(n));
    zu_lstdel(&list, release);
}

void std_sort(State &state)
{
    const auto keys = random_keys(static_cast<size_t>(state.range(0)));
    std::forward_list<int> list(keys.begin(), keys.end());
    for (auto _ : state) {
        state.PauseTiming();
        // Does what refill does for zu_sort: values are rewritten in the current link order, and
        // the nodes stay where the last sort linked them.
        auto slot = list.begin();
        for (int key : keys)
            *slot++ = key;
        state.ResumeTiming();
        list.sort();
    }
}

} // namespace

void register_lists()
{
    for (int64_t n : {10'000, 100'000, 1'000'000}) {
        benchmark::RegisterBenchmark("mergesort/zu", zu_sort)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("mergesort/std", std_sort)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace zu_bench
