// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Releases every node of the list at *head, head first, through
 * zu_lstdelone, and makes *head absent. Nothing when head or release is
 * absent.
 */
void zu_lstdel(zu_list **head, zu_release_fn release)
{
    if (head == nullptr || release == nullptr)
        return;
    zu_list *node = *head;
    while (node != nullptr) {
        zu_list *next = node->next;
        zu_lstdelone(&node, release);
        node = next;
    }
    *head = nullptr;
}
