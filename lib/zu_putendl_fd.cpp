// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Writes s and a line feed to descriptor fd, one write call per byte;
 * nothing at all, not even the line feed, for an absent s.
 */
void zu_putendl_fd(const char *s, int fd)
{
    if (s == nullptr)
        return;
    zu_putstr_fd(s, fd);
    zu_putchar_fd('\n', fd);
}
