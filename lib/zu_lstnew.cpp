// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Returns a new unlinked node holding its own copy of the size bytes at
 * data; absent data gives a node with absent data and size 0.
 * Absent when memory for the node or its copy runs out.
 */
zu_list *zu_lstnew(const void *data, size_t size)
{
    auto *node = static_cast<zu_list *>(std::malloc(sizeof(zu_list)));
    if (node == nullptr)
        return nullptr;
    node->next = nullptr;
    node->data = nullptr;
    node->size = 0;
    if (data == nullptr)
        return node;
    node->data = std::malloc(size);
    if (node->data == nullptr && size > 0) {
        std::free(node);
        return nullptr;
    }
    zu_memcpy(node->data, data, size);
    node->size = size;
    return node;
}
