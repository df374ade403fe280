// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns 1 for 0..127, else 0.
 */
int zu_isascii(int c)
{
    return c >= 0 && c <= 127;
}
