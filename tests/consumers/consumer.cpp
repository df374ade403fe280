// SPDX-License-Identifier: MIT
// A C++ program that links zu::zu, found by find_package or add_subdirectory.
#include <zu.h>

#include <cstdio>
#include <cstdlib>

namespace
{

unsigned char first_byte_after(zu_list *sorted, zu_list *placed)
{
    // Gives 1 when the first byte of placed is the smaller, 0 on a tie: sorted "3" with placed "1"
    // gives 1.
    return *static_cast<const char *>(placed->data) < *static_cast<const char *>(sorted->data);
}

void release(void *data, size_t)
{
    std::free(data);
}

} // namespace

int main()
{
    zu_list *list = zu_mergesort(zu_strsplit_lst("3+1+2", '+'), first_byte_after);
    // The length is tested first: && stops there unless it is 3, so an empty list is never
    // dereferenced.
    const bool ok = zu_lstlen(list) == 3 && zu_strcmp(static_cast<char *>(list->data), "1") == 0 &&
                    zu_strcmp(static_cast<char *>(zu_lst_last(list)->data), "3") == 0;
    zu_lstdel(&list, release);
    std::puts(ok ? "zu from C++: ok" : "zu from C++: wrong results");
    return ok ? 0 : 1;
}
