// SPDX-License-Identifier: MIT
// zu.h compiles as C++ and gives its routines C linkage.
#include "zu.h"

// Included a second time: the guard makes it a no-op.
#include "zu.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&zu_strncmp), int (*)(const char *, const char *, uint32_t)>);
static_assert(std::is_same_v<decltype(&zu_strsub), char *(*)(const char *, uint32_t, size_t)>);
static_assert(offsetof(zu_list, data) < offsetof(zu_list, size) &&
              offsetof(zu_list, size) < offsetof(zu_list, next));

extern "C" size_t zu_header_cxx(const zu_list *node)
{
    return zu_lstlen(node);
}
