// SPDX-License-Identifier: MIT
// zu_mergesort against std::forward_list::sort on the same random keys, and
// the list sorts at scale: zu_mergesort, the list merge it had before it
// sorted an array of node pointers, std::forward_list::sort, std::list::sort
// and std::stable_sort of node pointers, with one walk of the list as the
// floor, over node layouts, key kinds and input orders.
#include "bench.h"
#include "zu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <forward_list>
#include <list>
#include <numeric>
#include <random>
#include <string>

namespace zu_bench
{
namespace before
{
// The allocation-free list merge that zu_mergesort falls back on was the
// whole of it before the array sort; taken from the library's own source so
// that the bench times that very code.
#include "../lib/zu_mergesort.cpp"

zu_list *list_merge_sort(zu_list *lst, zu_compare_fn cmp)
{
    return sort(lst, zu_lstlen(lst), cmp);
}
} // namespace before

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

// The list sorts at scale. Each iteration sorts nodes relinked (or rebuilt)
// in their first order, untimed: nodes laid out in list order
// ("sequential") or in a shuffled order of memory ("shuffled"), where every
// step to the next node is a cache miss once the list outgrows the caches.
// Random and many-equal keys come in a fresh order at every iteration, the
// same for every side: sorting one sequence over and over, a branch
// predictor learns a list of a thousand nodes by heart, and the branching
// list merge took 20 µs where a fresh order took it 52.

constexpr size_t text_length = 12;
constexpr int equal_kinds = 16;

enum class keys_kind { ints, texts };
enum class layout { sequential, shuffled };
enum class shape { random, sorted, reversed, equal };

struct sort_case {
    keys_kind keys;
    layout nodes;
    shape order;
    size_t n;
};

// The keys of a case, as texts of text_length letters; ints are their
// first four letters' ranks, which keep the texts' order.
std::vector<std::string> case_texts(const sort_case &c)
{
    std::minstd_rand random(11);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::string> pool(c.order == shape::equal ? equal_kinds : c.n);
    for (std::string &text : pool) {
        text.resize(text_length);
        for (char &ch : text)
            ch = static_cast<char>(letter(random));
    }
    std::vector<std::string> texts(c.n);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (size_t i = 0; i < c.n; ++i)
        texts[i] = c.order == shape::equal ? pool[pick(random)] : pool[i];
    if (c.order == shape::sorted || c.order == shape::reversed)
        std::sort(texts.begin(), texts.end());
    if (c.order == shape::reversed)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

std::vector<int> case_ints(const sort_case &c)
{
    std::vector<int> ints(c.n);
    std::minstd_rand random(13);
    for (size_t i = 0; i < c.n; ++i)
        switch (c.order) {
        case shape::random:
            ints[i] = static_cast<int>(random());
            break;
        case shape::sorted:
            ints[i] = static_cast<int>(i);
            break;
        case shape::reversed:
            ints[i] = static_cast<int>(c.n - i);
            break;
        case shape::equal:
            ints[i] = static_cast<int>(random() % equal_kinds);
            break;
        }
    return ints;
}

// Where the i-th node of the list lies among n slots of memory.
std::vector<size_t> slots(const sort_case &c)
{
    std::vector<size_t> at(c.n);
    std::iota(at.begin(), at.end(), size_t{0});
    if (c.nodes == layout::shuffled)
        std::shuffle(at.begin(), at.end(), std::minstd_rand(17));
    return at;
}

unsigned char text_placed_first(zu_list *sorted, zu_list *placed)
{
    return std::strcmp(static_cast<const char *>(placed->data),
                       static_cast<const char *>(sorted->data)) < 0;
}

bool text_less(const std::string &a, const std::string &b)
{
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

// A zu list of the case's nodes, made with zu_lstnew in memory order (each
// node's data lies just after it) and linked in list order.
struct zu_nodes {
    std::vector<zu_list *> in_memory;
    std::vector<zu_list *> in_list;
    zu_list *head = nullptr;

    explicit zu_nodes(const sort_case &c)
    {
        const size_t bytes = c.keys == keys_kind::ints ? sizeof(int) : text_length + 1;
        const std::string blank(text_length, ' ');
        for (size_t i = 0; i < c.n; ++i)
            in_memory.push_back(zu_lstnew(blank.c_str(), bytes));
        for (size_t slot : slots(c))
            in_list.push_back(in_memory[slot]);
    }
    zu_nodes(const zu_nodes &) = delete;
    zu_nodes &operator=(const zu_nodes &) = delete;
    ~zu_nodes()
    {
        for (zu_list *node : in_memory) {
            std::free(node->data);
            std::free(node);
        }
    }

    template <class Key> void relink(const std::vector<Key> &keys)
    {
        for (size_t i = 0; i < in_list.size(); ++i) {
            if constexpr (sizeof(Key) == sizeof(int))
                *static_cast<int *>(in_list[i]->data) = keys[i];
            else
                std::memcpy(in_list[i]->data, keys[i].c_str(), text_length + 1);
            in_list[i]->next = i + 1 < in_list.size() ? in_list[i + 1] : nullptr;
        }
        head = in_list.front();
    }
};

// Hands a container's nodes out of one block, slot by slot in the case's
// memory order, so that std::list and std::forward_list lie as the zu list
// does.
struct arena {
    std::vector<std::max_align_t> block;
    std::vector<size_t> order;
    size_t slot_bytes = 0;
    size_t handed = 0;
};
arena *nodes_arena = nullptr;

template <class T> struct arena_allocator {
    using value_type = T;
    arena_allocator() = default;
    template <class U> arena_allocator(const arena_allocator<U> &) {}
    T *allocate(size_t)
    {
        arena &a = *nodes_arena;
        if (a.block.empty()) {
            a.slot_bytes = (sizeof(T) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                           alignof(std::max_align_t);
            a.block.resize(a.order.size() * a.slot_bytes / sizeof(std::max_align_t));
        }
        auto *bytes = reinterpret_cast<char *>(a.block.data());
        return reinterpret_cast<T *>(bytes + a.order[a.handed++ % a.order.size()] * a.slot_bytes);
    }
    void deallocate(T *, size_t) {}
    friend bool operator==(arena_allocator, arena_allocator)
    {
        return true;
    }
};

template <class Fn> double timed(Fn fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The keys for the next iteration: random and many-equal ones shuffled.
template <class Key> struct key_orders {
    const sort_case &c;
    std::vector<Key> keys;
    std::minstd_rand shuffler{23};

    const std::vector<Key> &next()
    {
        if (c.order == shape::random || c.order == shape::equal)
            std::shuffle(keys.begin(), keys.end(), shuffler);
        return keys;
    }
};

// The zu list sorts: rows "zu", "before" (the list merge), "stable_sort"
// (node pointers in a vector, relinked) and "walk" (following next to the
// end, once).
template <class Key>
void time_zu_list(State &state, const sort_case &c, const std::vector<Key> &keys, int side)
{
    zu_nodes nodes(c);
    const zu_compare_fn cmp = c.keys == keys_kind::ints ? placed_first : text_placed_first;
    std::vector<zu_list *> pointers;
    key_orders<Key> orders{c, keys};
    for (auto _ : state) {
        nodes.relink(orders.next());
        zu_list *head = nodes.head;
        state.SetIterationTime(timed([&] {
            switch (side) {
            case 0:
                head = zu_mergesort(head, cmp);
                break;
            case 1:
                head = before::list_merge_sort(head, cmp);
                break;
            case 2:
                pointers.clear();
                for (zu_list *node = head; node != nullptr; node = node->next)
                    pointers.push_back(node);
                std::stable_sort(pointers.begin(), pointers.end(),
                                 [cmp](zu_list *a, zu_list *b) { return cmp(b, a) != 0; });
                for (size_t i = 0; i + 1 < pointers.size(); ++i)
                    pointers[i]->next = pointers[i + 1];
                pointers.back()->next = nullptr;
                head = pointers.front();
                break;
            default:
                benchmark::DoNotOptimize(zu_lstlen(head));
                break;
            }
        }));
        benchmark::DoNotOptimize(head);
    }
}

// std::forward_list and std::list of the keys (texts as std::string, held
// in the node), rebuilt in their first order before each sort.
template <class List, class Key>
void time_std_list(State &state, const sort_case &c, const std::vector<Key> &keys)
{
    arena a;
    a.order = slots(c);
    nodes_arena = &a;
    List list;
    key_orders<Key> orders{c, keys};
    for (auto _ : state) {
        list.clear();
        a.handed = 0;
        const std::vector<Key> &next = orders.next();
        for (auto key = next.rbegin(); key != next.rend(); ++key)
            list.push_front(*key);
        state.SetIterationTime(timed([&] {
            if constexpr (sizeof(Key) == sizeof(int))
                list.sort();
            else
                list.sort(text_less);
        }));
    }
    list.clear();
    nodes_arena = nullptr;
}

const char *const side_names[] = {"zu", "before", "stable_sort", "walk", "forward_list", "list"};

template <class Key> void time_case(State &state, const sort_case &c, int side)
{
    std::vector<Key> keys;
    if constexpr (sizeof(Key) == sizeof(int))
        keys = case_ints(c);
    else
        keys = case_texts(c);
    if (side < 4)
        time_zu_list(state, c, keys, side);
    else if (side == 4)
        time_std_list<std::forward_list<Key, arena_allocator<Key>>>(state, c, keys);
    else
        time_std_list<std::list<Key, arena_allocator<Key>>>(state, c, keys);
}

void register_sort(const sort_case &c, int side)
{
    static const char *const keys[] = {"ints", "texts"};
    static const char *const nodes[] = {"sequential", "shuffled"};
    static const char *const orders[] = {"random", "sorted", "reversed", "equal"};
    const std::string name = std::string("list_sort/") + keys[static_cast<int>(c.keys)] + "/" +
                             nodes[static_cast<int>(c.nodes)] + "/" +
                             orders[static_cast<int>(c.order)] + "/" + side_names[side] + "/" +
                             std::to_string(c.n);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [c, side](State &state) {
                                     if (c.keys == keys_kind::ints)
                                         time_case<int>(state, c, side);
                                     else
                                         time_case<std::string>(state, c, side);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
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
    for (size_t n : {size_t{1'000}, size_t{10'000}, size_t{100'000}, size_t{1'000'000}})
        for (keys_kind keys : {keys_kind::ints, keys_kind::texts})
            for (layout nodes : {layout::sequential, layout::shuffled})
                for (shape order : {shape::random, shape::sorted, shape::reversed, shape::equal})
                    for (int side = 0; side < 6; ++side)
                        register_sort({keys, nodes, order, n}, side);
    // Ten million nodes take a few seconds a sort: random ints on shuffled
    // nodes only, and not std::forward_list, slower still.
    for (int side : {0, 1, 3, 5})
        register_sort({keys_kind::ints, layout::shuffled, shape::random, 10'000'000}, side);
}

} // namespace zu_bench
