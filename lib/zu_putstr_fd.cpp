// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Writes the bytes of s before its terminator to descriptor fd, one write
 * call per byte; nothing for an absent s.
 */
void zu_putstr_fd(const char *s, int fd)
{
    if (s == nullptr)
        return;
    for (; *s != '\0'; ++s)
        zu_putchar_fd(*s, fd);
}
