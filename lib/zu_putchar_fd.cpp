// SPDX-License-Identifier: MIT
#include "zu.h"

#include <unistd.h>

/*
 * Writes the byte c to descriptor fd with one write call, unbuffered.
 * A failed write is neither retried nor reported.
 */
void zu_putchar_fd(char c, int fd)
{
    const ssize_t written = write(fd, &c, 1);
    static_cast<void>(written);
}
