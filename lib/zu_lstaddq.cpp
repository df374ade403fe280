// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Appends node, with its successors, at the end of the list at *head; an
 * empty list gets node as its head. Nothing when head or node is absent.
 */
void zu_lstaddq(zu_list **head, zu_list *node)
{
    if (head == nullptr || node == nullptr)
        return;
    if (*head == nullptr)
        *head = node;
    else
        zu_lst_last(*head)->next = node;
}
