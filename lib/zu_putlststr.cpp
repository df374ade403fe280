// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * zu_putlststr_fd on standard output.
 */
void zu_putlststr(const zu_list *lst, const char *sep)
{
    zu_putlststr_fd(lst, 1, sep);
}
