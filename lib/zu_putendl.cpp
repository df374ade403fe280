// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * zu_putendl_fd on standard output.
 */
void zu_putendl(const char *s)
{
    zu_putendl_fd(s, 1);
}
