// SPDX-License-Identifier: MIT
#include "zu.h"

namespace
{

struct two_heads {
    zu_list *first;
    zu_list *second;
};

// Cuts a list of n >= 2 nodes after its first n / 2 nodes. The record lives
// on the stack, so sorting never allocates and cannot fail.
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

} // namespace

/*
 * Sorts lst in place by relinking its nodes and returns the new head:
 * cmp(sorted, placed) answers nonzero when placed must come first. For a
 * comparison that is a strict weak ordering the result is sorted and stable;
 * any comparison gives back every node exactly once. Never allocates.
 */
zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp)
{
    if (lst == nullptr || cmp == nullptr)
        return lst;
    return sort(lst, zu_lstlen(lst), cmp);
}
