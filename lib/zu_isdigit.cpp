// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns 1 for '0'..'9', else 0.
 */
int zu_isdigit(int c)
{
    return c >= '0' && c <= '9';
}
