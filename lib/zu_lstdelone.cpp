// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Hands the node's data and size to release, frees the node and makes *node
 * absent. Does not unlink it. Nothing when node, *node or release is absent.
 */
void zu_lstdelone(zu_list **node, zu_release_fn release)
{
    if (node == nullptr || *node == nullptr || release == nullptr)
        return;
    release((*node)->data, (*node)->size);
    std::free(*node);
    *node = nullptr;
}
