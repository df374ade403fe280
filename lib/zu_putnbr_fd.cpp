// SPDX-License-Identifier: MIT
#include "zu.h"

#include <cstdlib>

/*
 * Writes the decimal form of n to descriptor fd, one write call per byte;
 * nothing when memory for the text runs out.
 */
void zu_putnbr_fd(int n, int fd)
{
    char *text = zu_itoa(n);
    zu_putstr_fd(text, fd);
    std::free(text);
}
