// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns the last node of lst; absent for an absent list.
 */
zu_list *zu_lst_last(zu_list *lst)
{
    if (lst == nullptr)
        return nullptr;
    while (lst->next != nullptr)
        lst = lst->next;
    return lst;
}
