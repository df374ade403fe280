/* zu.h is plain C99, needs no definition before it, and guards itself. */
#include "zu.h"

size_t zu_header_c99(const zu_list *node);
size_t zu_header_c99(const zu_list *node)
{
    zu_compare_fn compare = 0;
    zu_release_fn release = 0;
    zu_visit_fn visit = 0;
    return zu_lstlen(node) + (compare == 0) + (release == 0) + (visit == 0);
}
