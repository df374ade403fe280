// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns the lower-case letter for 'A'..'Z'; every other value unchanged.
 */
int zu_tolower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
