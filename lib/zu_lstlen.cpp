// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns the number of nodes of lst; 0 for an absent list.
 */
size_t zu_lstlen(const zu_list *lst)
{
    size_t n = 0;
    for (; lst != nullptr; lst = lst->next)
        ++n;
    return n;
}
