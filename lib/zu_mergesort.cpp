// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

namespace
{

// The allocation-free sort, for when no array of node pointers can be had.

struct two_heads {
    zu_list *first;
    zu_list *second;
};

// Cuts a list of n >= 2 nodes after its first n / 2 nodes. The record lives
// on the stack, so this sort never allocates and cannot fail.
two_heads dividelst(zu_list *lst, size_t n)
{
    zu_list *last_of_first = lst;
    for (size_t position = 1; position < n / 2 && last_of_first->next != nullptr; ++position)
        last_of_first = last_of_first->next;
    two_heads parts = {lst, last_of_first->next};
    last_of_first->next = nullptr;
    return parts;
}

// Merges two sorted lists in one pass: each node of b goes in front of the
// first node X of a for which cmp(X, node) is true, after the nodes of b
// before it, so nodes that compare equal keep their order.
zu_list *merge(zu_list *a, zu_list *b, zu_compare_fn cmp)
{
    zu_list *head = nullptr;
    zu_list **tail = &head;
    while (a != nullptr && b != nullptr) {
        zu_list **taken = cmp(a, b) != 0 ? &b : &a;
        *tail = *taken;
        tail = &(*taken)->next;
        *taken = *tail;
    }
    *tail = a != nullptr ? a : b;
    return head;
}

// Sorts a list of exactly n nodes; the recursion is log2 n deep.
zu_list *sort(zu_list *lst, size_t n, zu_compare_fn cmp)
{
    if (lst == nullptr || n < 2)
        return lst;
    const two_heads parts = dividelst(lst, n);
    zu_list *first = sort(parts.first, n / 2, cmp);
    zu_list *second = sort(parts.second, n - n / 2, cmp);
    return merge(first, second, cmp);
}

// The array sort. Following next from node to node waits on memory at every
// step once the list outgrows the caches, and a list merge sort takes that
// walk log2 n times. So the list is walked once, into an array of its node
// pointers, sorted there, and relinked once. The walk goes a piece at a time:
// each piece is sorted and merged with its neighbours while its nodes are
// still in the cache, and only the later, longer merges go back to memory.

// Nodes per piece, sorted by insertion as they are gathered: on this
// length's either side (4, 16, 32) whole sorts took longer.
constexpr size_t piece = 8;
// Lists of up to this many nodes are sorted in an array on the stack.
constexpr size_t stack_nodes = 256;
// Sorted runs waiting to be merged. Each run waiting is longer than the two
// above it together, so their lengths grow at least as the Fibonacci numbers
// do, and 96 of them would hold more nodes than a size_t counts.
constexpr size_t most_runs = 96;

struct run {
    size_t start;
    size_t length;
};

// The array holds room node pointers and room more, into which a merge
// copies the two runs it merges: each merge reads from there and writes into
// the array, at four places at once.
struct sorter {
    zu_list **nodes;   // room pointers, then room more for the merges
    size_t room;       // nodes the array holds
    size_t count;      // nodes gathered so far
    bool on_heap;      // whether nodes came from malloc
    zu_compare_fn cmp; // the caller's comparison
    run runs[most_runs];
    size_t waiting; // runs on the stack
};

zu_list **merge_space(const sorter &s)
{
    return s.nodes + s.room;
}

// Pointers the array takes for room nodes, merge space included; 0 when
// that many bytes cannot be counted.
size_t slots_for(size_t room)
{
    const size_t slots = room * 2;
    return slots / 2 != room || slots > SIZE_MAX / sizeof(zu_list *) ? 0 : slots;
}

void move_pointers(zu_list **to, zu_list *const *from, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        to[i] = from[i];
}

// Doubles the array's room; false, the array unchanged, when memory runs out.
bool grow(sorter &s)
{
    const size_t room = s.room * 2;
    const size_t slots = room > s.room ? slots_for(room) : 0;
    zu_list **nodes =
        slots == 0 ? nullptr : static_cast<zu_list **>(std::malloc(slots * sizeof(zu_list *)));
    if (nodes == nullptr)
        return false;
    move_pointers(nodes, s.nodes, s.count);
    if (s.on_heap)
        std::free(s.nodes);
    s.nodes = nodes;
    s.room = room;
    s.on_heap = true;
    return true;
}

// How many nodes a merge looks ahead. The merges past the caches take a miss
// at every node they compare, and at its data, which the comparison reads;
// asking for the nodes they will compare next, and half as far ahead for
// their data (the node being there by then), overlaps those misses.
constexpr size_t lookahead = 32;
// Merges of fewer nodes than this take no prefetches: their runs were
// sorted a moment before and are still in the caches, where asking ahead
// only costs instructions (8% of the time of a sort of 10^4 random texts).
// From 16384 nodes on, sorts of 10^6 texts took longer.
constexpr size_t far_from = 4096;

// Asks for the node at node_at and the data of the one at data_at, those
// below end. Inlined always: g++ takes a call of it for one that does
// nothing, and drops it.
template <bool far>
[[gnu::always_inline]] inline void prefetch(zu_list *const *nodes, size_t node_at, size_t data_at,
                                            size_t end)
{
    if (!far)
        return;
    if (node_at < end)
        __builtin_prefetch(nodes[node_at]);
    if (data_at < end)
        __builtin_prefetch(nodes[data_at]->data);
}

// One of two nodes without a branch, which would guess wrong half the time
// on unsorted input: the two ends of a merge then wait only on their
// comparisons.
zu_list *pick(bool second, zu_list *if_not, zu_list *if_so)
{
    const uintptr_t mask = uintptr_t{0} - uintptr_t{second};
    return reinterpret_cast<zu_list *>((reinterpret_cast<uintptr_t>(if_not) & ~mask) |
                                       (reinterpret_cast<uintptr_t>(if_so) & mask));
}

void reverse(zu_list **first, zu_list **last)
{
    while (first < --last) {
        zu_list *kept = *first;
        *first++ = *last;
        *last = kept;
    }
}

// The first node of a[low..low + n) that placed must precede, by binary
// search, without a branch on the answers; low + n when there is none.
size_t first_after(zu_list *const *a, size_t low, size_t n, zu_list *placed, zu_compare_fn cmp)
{
    while (n > 0) {
        const size_t half = n / 2;
        const bool before = cmp(a[low + half], placed) != 0;
        low = before ? low : low + half + 1;
        n = before ? half : n - half - 1;
    }
    return low;
}

// How a piece stands while it is gathered: its nodes so far ascending,
// strictly descending, or sorted by insertion.
enum class piece_order { rising, falling, mixed };

// Takes a[n], just gathered, into the piece a[0..n) in order. A piece keeps
// its leading run ascending or strictly descending (the latter reversed at
// its end: no two of its nodes compare equal, so reversing keeps the order
// of equal nodes); each later node is inserted after every node it need not
// precede. Sorted and reversed pieces cost one comparison a node. Called
// while the walk waits for the next node, so that the insertion costs only
// the time it would have waited anyway.
piece_order add_to_piece(zu_list **a, size_t n, piece_order order, zu_compare_fn cmp)
{
    if (n == 0)
        return piece_order::rising;
    // Where a[n] may go: the answer that ended a leading run already places
    // it before the last node of a rising one, or after the last node of a
    // falling one, which reversed comes first.
    size_t low = 0;
    size_t left = n;
    if (order != piece_order::mixed) {
        const bool falls = cmp(a[n - 1], a[n]) != 0;
        if (n == 1)
            return falls ? piece_order::falling : piece_order::rising;
        if (falls == (order == piece_order::falling))
            return order;
        if (order == piece_order::falling) {
            reverse(a, a + n);
            low = 1;
        }
        left = n - 1;
    }
    zu_list *placed = a[n];
    const size_t at = first_after(a, low, left, placed, cmp);
    for (size_t i = n; i > at; --i)
        a[i] = a[i - 1];
    a[at] = placed;
    return piece_order::mixed;
}

// Merges first[0..first_n) and second[0..second_n) into out, front to
// back: each node of second goes in front of the first node X of first for
// which cmp(X, node) is true, after the nodes of second before it.
template <bool far>
void merge_forward(zu_list *const *first, size_t first_n, zu_list *const *second, size_t second_n,
                   zu_list **out, zu_compare_fn cmp)
{
    size_t i = 0;
    size_t j = 0;
    while (i < first_n && j < second_n) {
        prefetch<far>(first, i + lookahead, i + lookahead / 2, first_n);
        prefetch<far>(second, j + lookahead, j + lookahead / 2, second_n);
        if (cmp(first[i], second[j]) != 0)
            *out++ = second[j++];
        else
            *out++ = first[i++];
    }
    move_pointers(out, first + i, first_n - i);
    move_pointers(out + first_n - i, second + j, second_n - j);
}

// A merge of first and second into out that runs from both ends at once, as
// merge_forward would: a merge step waits for its comparison before the next
// can start, and the two ends do not wait for each other. Each end takes one
// step fewer than the shorter run has nodes, so that no end can run past
// either run whatever the comparison answers; the middle is merged last,
// front to back, which stops comparing once either run is spent: ends that
// met instead would compare to the last node, about two calls more a merge.
struct two_ends {
    zu_list *const *first;
    size_t first_n;
    zu_list *const *second;
    size_t second_n;
    zu_list **out;
    size_t rounds;
    size_t front_first;
    size_t front_second;
    size_t back_first;
    size_t back_second;
};

two_ends both_ends(zu_list *const *first, size_t first_n, zu_list *const *second, size_t second_n,
                   zu_list **out)
{
    const size_t shorter = first_n < second_n ? first_n : second_n;
    const size_t rounds = shorter > 0 ? shorter - 1 : 0;
    return {first, first_n, second, second_n, out, rounds, 0, 0, first_n, second_n};
}

// One step at each end of m, the round-th.
template <bool far>
[[gnu::always_inline]] inline void step(two_ends &m, size_t round, zu_compare_fn cmp)
{
    prefetch<far>(m.first, m.front_first + lookahead, m.front_first + lookahead / 2, m.first_n);
    prefetch<far>(m.second, m.front_second + lookahead, m.front_second + lookahead / 2, m.second_n);
    prefetch<far>(m.first, m.back_first - lookahead, m.back_first - lookahead / 2, m.back_first);
    prefetch<far>(m.second, m.back_second - lookahead, m.back_second - lookahead / 2,
                  m.back_second);
    zu_list *x = m.first[m.front_first];
    zu_list *y = m.second[m.front_second];
    const bool y_first = cmp(x, y) != 0;
    m.out[round] = pick(y_first, x, y);
    m.front_second += y_first;
    m.front_first += !y_first;
    zu_list *u = m.first[m.back_first - 1];
    zu_list *v = m.second[m.back_second - 1];
    // The last of the first run goes last only when the last of the second
    // must precede it.
    const bool v_first = cmp(u, v) != 0;
    m.out[m.first_n + m.second_n - 1 - round] = pick(v_first, v, u);
    m.back_first -= v_first;
    m.back_second -= !v_first;
}

// Merges the middle of m once its rounds are done. Ends that took more nodes
// from a run than it has (only a comparison that contradicts itself does
// that) are dropped and the whole merge redone from the front alone, so that
// every node still comes out once.
template <bool far> void finish(const two_ends &m, zu_compare_fn cmp)
{
    if (m.front_first > m.back_first || m.front_second > m.back_second) {
        merge_forward<far>(m.first, m.first_n, m.second, m.second_n, m.out, cmp);
        return;
    }
    merge_forward<far>(m.first + m.front_first, m.back_first - m.front_first,
                       m.second + m.front_second, m.back_second - m.front_second, m.out + m.rounds,
                       cmp);
}

// How many of the first k nodes of the merge of first and second come from
// first: a binary search for the first i for which first[i] does not come
// before second[k - i - 1]. Any answer of the comparison gives some i in
// range, and a merge split there still takes every node once.
size_t split(zu_list *const *first, size_t first_n, zu_list *const *second, size_t second_n,
             size_t k, zu_compare_fn cmp)
{
    size_t low = k > second_n ? k - second_n : 0;
    size_t high = k < first_n ? k : first_n;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (cmp(first[middle], second[k - middle - 1]) == 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Merges of fewer nodes than this are not checked for being in order
// already.
constexpr size_t checked_from = 32;

// Merges of fewer nodes than this run from two ends only: the search for the
// middle would cost more comparisons than the other two ends save time.
constexpr size_t split_from = 256;

// Merges the sorted runs a[0..left) and a[left..n), copied to space (of at
// least n pointers), back into a, as merge_forward does. A long merge is
// split at its middle into two, each run from both ends, all four ends at
// once.
template <bool far>
void merge_copied(zu_list **a, size_t left, size_t n, zu_list *const *space, zu_compare_fn cmp)
{
    const size_t right = n - left;
    zu_list *const *first = space;
    zu_list *const *second = space + left;
    const size_t half = n >= split_from ? n / 2 : 0;
    const size_t from_first = split(first, left, second, right, half, cmp);
    two_ends low = both_ends(first, from_first, second, half - from_first, a);
    two_ends high = both_ends(first + from_first, left - from_first, second + half - from_first,
                              right - half + from_first, a + half);
    size_t round = 0;
    for (; round < low.rounds && round < high.rounds; ++round) {
        step<far>(low, round, cmp);
        step<far>(high, round, cmp);
    }
    for (size_t more = round; more < low.rounds; ++more)
        step<far>(low, more, cmp);
    for (size_t more = round; more < high.rounds; ++more)
        step<far>(high, more, cmp);
    finish<far>(low, cmp);
    finish<far>(high, cmp);
}

// Moves a[from..from + n) to a[to..to + n), to >= from, back to front.
void move_up(zu_list **a, size_t from, size_t n, size_t to)
{
    for (size_t i = n; i > 0; --i)
        a[to + i - 1] = a[from + i - 1];
}

// A merge whose second run is this many times shorter than its first, or
// more, searches for each node's place rather than walking the first run.
// That happens where the runs left at the end of the walk are merged, the
// longest first of them a power of two pieces long and the rest whatever
// the list's length left over: at 10^4 nodes, 1808 into 8192.
constexpr size_t lopsided_ratio = 4;
// Lopsided merges of this many nodes or more merge as the others do: each
// search waits on one node after another, which past the caches took longer
// than the misses a merge overlaps (10^6 nodes, shuffled in memory).
constexpr size_t lopsided_below = 32768;

// Merges a[0..left) with second, a copy of a[left..n), from the back: each
// node of second finds where it goes among the first run's nodes by
// stepping back a stride at a time (about as many of them as there are to
// each node of second) and then halving the last stride. Where a merge one
// node at a time compares about every node of both runs, this compares
// about log2(left / right) + 2 nodes for each of second's.
void merge_short_second(zu_list **a, size_t left, size_t n, zu_list *const *second,
                        zu_compare_fn cmp)
{
    size_t stride = 1;
    while (stride * 2 * (n - left) <= left)
        stride *= 2;
    size_t unplaced = left;
    size_t out = n;
    for (size_t j = n - left; j > 0; --j) {
        zu_list *placed = second[j - 1];
        while (unplaced >= stride && cmp(a[unplaced - stride], placed) != 0) {
            out -= stride;
            unplaced -= stride;
            move_up(a, unplaced, stride, out);
        }
        const size_t low = unplaced >= stride ? unplaced - stride + 1 : 0;
        const size_t at = first_after(a, low, unplaced - low, placed, cmp);
        out -= unplaced - at;
        move_up(a, at, unplaced - at, out);
        unplaced = at;
        a[--out] = placed;
    }
}

// Merges the sorted runs a[0..left) and a[left..n) into a, with space (of at
// least n pointers) to copy them to.
void merge_runs(zu_list **a, size_t left, size_t n, zu_list **space, zu_compare_fn cmp)
{
    // Long runs already in order, as input sorted in stretches gives them,
    // cost one comparison. Short ones are rarely in order.
    if (n >= checked_from && cmp(a[left - 1], a[left]) == 0)
        return;
    if (n < lopsided_below && (n - left) * lopsided_ratio <= left) {
        move_pointers(space, a + left, n - left);
        merge_short_second(a, left, n, space, cmp);
        return;
    }
    move_pointers(space, a, n);
    if (n >= far_from)
        merge_copied<true>(a, left, n, space, cmp);
    else
        merge_copied<false>(a, left, n, space, cmp);
}

// Merges the waiting runs at and after index at (two of them) into one.
void merge_waiting(sorter &s, size_t at)
{
    run &first = s.runs[at];
    const run &second = s.runs[at + 1];
    merge_runs(s.nodes + first.start, first.length, first.length + second.length, merge_space(s),
               s.cmp);
    first.length += second.length;
    for (size_t i = at + 1; i + 1 < s.waiting; ++i)
        s.runs[i] = s.runs[i + 1];
    --s.waiting;
}

// Merges until each waiting run is longer than the two above it together
// and than the one above it, so that merged runs are of like lengths.
void settle(sorter &s)
{
    while (s.waiting >= 2) {
        const size_t top = s.waiting - 1;
        const run *r = s.runs;
        const bool deep = (top >= 2 && r[top - 2].length <= r[top - 1].length + r[top].length) ||
                          (top >= 3 && r[top - 3].length <= r[top - 2].length + r[top - 1].length);
        if (deep)
            merge_waiting(s, r[top - 2].length < r[top].length ? top - 2 : top - 1);
        else if (r[top - 1].length <= r[top].length || s.waiting == most_runs)
            merge_waiting(s, top - 1);
        else
            break;
    }
}

// Whether node must precede the last node gathered.
bool cmp_falls(const sorter &s, zu_list *node)
{
    return s.cmp(s.nodes[s.count - 1], node) != 0;
}

// Gathers and sorts the list's nodes; false, having sorted nothing and
// relinked nothing, when the array cannot grow to hold them all.
bool sort_nodes(sorter &s, zu_list *lst)
{
    zu_list *node = lst;
    while (node != nullptr) {
        const size_t start = s.count;
        piece_order order = piece_order::rising;
        // Each node is taken into the piece a step late, once its data,
        // asked for when it was reached, has had a step's time to come.
        for (; node != nullptr && s.count - start < piece; ++s.count) {
            if (s.count == s.room && !grow(s))
                return false;
            s.nodes[s.count] = node;
            __builtin_prefetch(node->data);
            node = node->next;
            if (s.count > start)
                order = add_to_piece(s.nodes + start, s.count - 1 - start, order, s.cmp);
        }
        order = add_to_piece(s.nodes + start, s.count - 1 - start, order, s.cmp);
        // A piece wholly in order, or wholly the other way round, goes on as
        // long as the list does, so that sorted and reversed input is one run.
        while (order != piece_order::mixed && node != nullptr &&
               (cmp_falls(s, node) == (order == piece_order::falling))) {
            if (s.count == s.room && !grow(s))
                return false;
            s.nodes[s.count++] = node;
            node = node->next;
        }
        if (order == piece_order::falling)
            reverse(s.nodes + start, s.nodes + s.count);
        s.runs[s.waiting++] = {start, s.count - start};
        settle(s);
    }
    while (s.waiting >= 2)
        merge_waiting(s, s.waiting - 2);
    return true;
}

} // namespace

/*
 * Sorts lst in place by relinking its nodes and returns the new head:
 * cmp(sorted, placed) answers nonzero when placed must come first. For a
 * comparison that is a strict weak ordering the result is sorted and stable;
 * any comparison gives back every node exactly once. Takes a temporary
 * array of 2 to 4 node pointers a node, on the stack for up to stack_nodes
 * nodes, from malloc beyond (grown as the list is walked); when malloc
 * refuses, sorts by relinking alone. Never fails.
 */
zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp)
{
    if (lst == nullptr || cmp == nullptr || lst->next == nullptr)
        return lst;
    zu_list *local[stack_nodes * 2];
    // The runs are left unset, each written before it is read: setting them
    // all would take a call of memset.
    sorter s;
    s.nodes = local;
    s.room = stack_nodes;
    s.count = 0;
    s.on_heap = false;
    s.cmp = cmp;
    s.waiting = 0;
    const bool sorted = sort_nodes(s, lst);
    if (sorted) {
        for (size_t i = 0; i + 1 < s.count; ++i) {
            prefetch<true>(s.nodes, i + lookahead, s.count, s.count);
            s.nodes[i]->next = s.nodes[i + 1];
        }
        s.nodes[s.count - 1]->next = nullptr;
        lst = s.nodes[0];
    }
    if (s.on_heap)
        std::free(s.nodes);
    return sorted ? lst : sort(lst, zu_lstlen(lst), cmp);
}
