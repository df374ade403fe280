// SPDX-License-Identifier: MIT
#include "zu.h"

/*
 * Returns the upper-case letter for 'a'..'z'; every other value unchanged.
 */
int zu_toupper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
