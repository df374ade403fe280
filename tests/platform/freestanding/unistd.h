/* SPDX-License-Identifier: MIT */
/* write(2), declared as POSIX declares it, for a compile without the
 * target's headers. */
#pragma once
#include <stddef.h>
typedef long ssize_t;
#ifdef __cplusplus
extern "C"
#endif
    ssize_t
    write(int fd, const void *bytes, size_t count);
