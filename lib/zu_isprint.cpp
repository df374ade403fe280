// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns 1 for 32..126 (space to '~'), else 0; no locale.
 */
int zu_isprint(int c)
{
    return c >= ' ' && c <= '~';
}
