// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * zu_putstr_fd on standard output.
 */
void zu_putstr(const char *s)
{
    zu_putstr_fd(s, 1);
}
