// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

namespace
{

void release_data(void *data, size_t)
{
    std::free(data);
}

// Makes a node of every piece, in order, keeping a tail so that building
// stays linear. Absent, with the nodes made so far released, when a node
// cannot be made.
zu_list *list_of_pieces(char *const *pieces)
{
    zu_list *head = nullptr;
    zu_list **tail = &head;
    for (; *pieces != nullptr; ++pieces) {
        *tail = zu_lstnew(*pieces, zu_strlen(*pieces) + 1);
        if (*tail == nullptr) {
            zu_lstdel(&head, release_data);
            return nullptr;
        }
        tail = &(*tail)->next;
    }
    return head;
}

} // namespace

/*
 * Returns a new list of the pieces of s cut at every byte c, each node's
 * data a piece with its terminator; absent when there is no piece.
 * Absent, with nothing left allocated, when memory runs out.
 */
zu_list *zu_strsplit_lst(const char *s, char c)
{
    char **pieces = zu_strsplit(s, c);
    if (pieces == nullptr)
        return nullptr;
    zu_list *list = list_of_pieces(pieces);
    for (char **piece = pieces; *piece != nullptr; ++piece)
        std::free(*piece);
    std::free(pieces);
    return list;
}
