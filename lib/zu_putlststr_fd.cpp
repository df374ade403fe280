// SPDX-License-Identifier: MIT
#include "zu.h"

namespace
{

// Writes the text in a node's data: its bytes before the first NUL, and
// never past the node's size, so a block without a terminator stays in bounds.
void put_node_text(const zu_list *node, int fd)
{
    const char *text = static_cast<const char *>(node->data);
    if (text == nullptr)
        return;
    for (size_t i = 0; i < node->size && text[i] != '\0'; ++i)
        zu_putchar_fd(text[i], fd);
}

} // namespace

/*
 * Writes the data of every node of lst to descriptor fd as texts, with sep
 * between two nodes and nothing after the last, one write call per byte.
 * Nothing for an absent list; an absent sep writes nothing between nodes.
 */
void zu_putlststr_fd(const zu_list *lst, int fd, const char *sep)
{
    for (; lst != nullptr; lst = lst->next) {
        put_node_text(lst, fd);
        if (lst->next != nullptr)
            zu_putstr_fd(sep, fd);
    }
}
