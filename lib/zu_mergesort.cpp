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

// Places node in front of the first node X of the sorted list for which
// cmp(X, node) is true, or at the end: equal nodes keep their order.
zu_list *insert(zu_list *sorted, zu_list *node, zu_compare_fn cmp)
{
    zu_list **link = &sorted;
    while (*link != nullptr && cmp(*link, node) == 0)
        link = &(*link)->next;
    node->next = *link;
    *link = node;
    return sorted;
}

zu_list *merge(zu_list *a, zu_list *b, zu_compare_fn cmp)
{
    if (a == nullptr)
        return b;
    while (b != nullptr) {
        zu_list *rest = b->next;
        a = insert(a, b, cmp);
        b = rest;
    }
    return a;
}

} // namespace

/*
 * Sorts lst in place by relinking its nodes and returns the new head:
 * cmp(sorted, placed) answers nonzero when placed must come first. Stable
 * for a comparison that answers true only for strict precedence.
 */
zu_list *zu_mergesort(zu_list *lst, zu_compare_fn cmp)
{
    if (lst == nullptr || lst->next == nullptr || cmp == nullptr)
        return lst;
    const two_heads parts = dividelst(lst, zu_lstlen(lst));
    zu_list *first = zu_mergesort(parts.first, cmp);
    zu_list *second = zu_mergesort(parts.second, cmp);
    return merge(first, second, cmp);
}
