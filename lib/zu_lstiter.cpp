// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Calls visit on every node from the head. Each successor is taken before
 * the visit, so visit may change, unlink or release the node it is given.
 */
void zu_lstiter(zu_list *lst, zu_visit_fn visit)
{
    if (visit == nullptr)
        return;
    while (lst != nullptr) {
        zu_list *next = lst->next;
        visit(lst);
        lst = next;
    }
}
