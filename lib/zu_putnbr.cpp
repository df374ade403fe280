// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * zu_putnbr_fd on standard output.
 */
void zu_putnbr(int n)
{
    zu_putnbr_fd(n, 1);
}
