/* SPDX-License-Identifier: MIT */
/* zu.h is plain C (built here as C99 and as C11), needs no definition before
 * it, and guards itself. */
#include "zu.h"

/* Included a second time: the guard makes it a no-op. */
#include "zu.h"

size_t ZU_HEADER_CHECK(const zu_list *node);
size_t ZU_HEADER_CHECK(const zu_list *node)
{
    zu_compare_fn compare = 0;
    zu_release_fn release = 0;
    zu_visit_fn visit = 0;
    return zu_lstlen(node) + (compare == 0) + (release == 0) + (visit == 0);
}
